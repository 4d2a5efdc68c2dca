/*
 * Turns mouse and touch events into finger changes in screen pixels, queued by Handle and
 * CancelAll until Flush passes them to the engine's input. The held fingers in down_ decide what
 * is queued: a finger begins only when it is not held, and moves, ends or is cancelled only while
 * it is.
 */
#include "desktop/PointerInput.h"

#include "desktop/Letterbox.h"
#include "desktop/Window.h"
#include "engine/input/Input.h"

namespace Desktop {

using Engine::TouchPhase;

void PointerInput::Queue(int finger, TouchPhase phase, glm::vec2 position) {
    if (phase == TouchPhase::Moved && !changes_.empty()) {
        // Only the latest position of a run of moves matters.
        Change& last = changes_.back();
        // Only the newest entry is merged into, so a Began keeps its own position and moves of two
        // fingers that alternate keep their order.
        if (last.finger == finger && last.phase == TouchPhase::Moved) {
            last.position = position;
            return;
        }
    }
    changes_.push_back({finger, phase, position});
}

int PointerInput::FingerOf(int64_t touchId, int64_t sdlFinger) {
    // The counter advances only for a new pair, so a touch keeps its number for as long as its
    // entry stays in the map.
    auto [it, added] = touchFingers_.try_emplace({touchId, sdlFinger}, nextFinger_);
    if (added) ++nextFinger_;
    return it->second;
}

bool PointerInput::Handle(const SDL_Event& e, const Window& window, glm::ivec2 screen) {
    const glm::ivec2 fb = window.framebufferSize();
    const Viewport vp = window.viewport();
    // Event positions are in window units; they are scaled to framebuffer pixels first, the unit
    // the viewport is in.
    auto fromWindow = [&](float x, float y) {
        return FramebufferToScreen(glm::vec2(x, y) * window.pixelsPerUnit(), fb.y, vp, screen);
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // A touch screen's fingers come as their own events as well.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return e.button.which == SDL_TOUCH_MOUSEID;
            const glm::vec2 at =
                fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            const bool press = e.type == SDL_MOUSEBUTTONDOWN;
            // After CancelAll the button may still be held; its later release finds no finger 0
            // and queues no second end.
            if (press == down_.contains(0)) return true;  // a press we never saw end, or lost
            Queue(0, press ? TouchPhase::Began : TouchPhase::Ended, at);
            if (press)
                down_[0] = at;
            else
                down_.erase(0);
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            if (!down_.contains(0)) return true;
            const glm::vec2 at =
                fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            Queue(0, TouchPhase::Moved, at);
            down_[0] = at;
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window: 0.5 across a window 1280 wide
            // is 640.
            int w = 0, h = 0;
            SDL_GetWindowSize(window.sdl(), &w, &h);
            const glm::vec2 at = fromWindow(e.tfinger.x * static_cast<float>(w),
                                            e.tfinger.y * static_cast<float>(h));
            const int finger = FingerOf(e.tfinger.touchId, e.tfinger.fingerId);
            // A touch still held after CancelAll counts as not down, so its motion and release
            // queue nothing.
            const bool isDown = down_.contains(finger);
            if (e.type == SDL_FINGERDOWN && !isDown) {
                Queue(finger, TouchPhase::Began, at);
                down_[finger] = at;
            } else if (e.type == SDL_FINGERMOTION && isDown) {
                Queue(finger, TouchPhase::Moved, at);
                down_[finger] = at;
            } else if (e.type == SDL_FINGERUP && isDown) {
                Queue(finger, TouchPhase::Ended, at);
                down_.erase(finger);
                // Forgetting the pair gives the next touch a fresh number, even if SDL reuses its
                // id.
                touchFingers_.erase({e.tfinger.touchId, e.tfinger.fingerId});
            }
            return true;
        }
        default:
            return false;
    }
}

void PointerInput::CancelAll() {
    // Each finger is cancelled at its last known position; the engine hears of it at the next
    // Flush.
    for (const auto& [finger, at] : down_) Queue(finger, TouchPhase::Canceled, at);
    down_.clear();
    touchFingers_.clear();
}

void PointerInput::Flush() {
    Engine::Input& input = Engine::Input::Of(world_);
    // Changes go in as they arrived, so a press and release within one frame both reach the input.
    for (const Change& c : changes_) input.Inject(c.finger, c.phase, c.position);
    changes_.clear();
}

}  // namespace Desktop
