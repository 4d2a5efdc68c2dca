/*
 * Plays the tap tutorial through injected touches, one call per frame, and reports its steps
 * through say_. BeforeFrame waits for a presenter that has a ui, subscribes to its status, and
 * then picks the next touch from that status and from whether the focus ring is active. New
 * presses and new drags wait for nextFrame_, while a drag under way moves one step per call until
 * the ring shows or the steps run out. The static helpers keep no state of their own and work on
 * the world or screen they are given.
 */
#include "app/headless/TutorialBot.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetRaycast.h"
#include "game/stage/PickUpHandler.h"
#include "game/stage/TargetItem.h"
#include "game/stage/TutorialPresenter.h"

using Marrowby::Game::TutorialPresenter;
using Status = Marrowby::UI::TutorialUIPresenter::kStatus;

namespace {
constexpr int kFramesBetweenTouches = 40;  // past the overlay's 0.5 s steps
// Steps average 9 pixels, so a full drag covers about 2160 pixels, from x 120 to x 2280, before
// the bot gives up and lifts.
constexpr int kMaxDragSteps = 240;
constexpr int kFinger = 7;  // apart from the play bot's fingers
const glm::vec2 kDragStart{120, 900};

const char* NameOf(Status s) {
    switch (s) {
        case Status::None:
            return "None";
        case Status::Sample1:
            return "Sample1";
        case Status::SelectedSample1:
            return "SelectedSample1";
        case Status::Rotation:
            return "Rotation";
        case Status::Sample2:
            return "Sample2";
        case Status::SelectedSample2:
            return "SelectedSample2";
        case Status::Finish:
            return "Finish";
    }
    return "?";
}
}  // namespace

bool TutorialBot::InSight(Engine::World& world, Marrowby::Game::TargetItem& item,
                          glm::vec2 screen) {
    // The null tests come first because the tests after them dereference the camera and the
    // picker; a world lacking either counts as not in sight.
    Engine::Camera* cam = Engine::Camera::Main(world);
    auto* picker = world.FindFirstObjectByType<Marrowby::Game::PickUpHandler>();
    // A widget over the item (a button of the display) would take the tap instead.
    return cam && picker && TutorialPresenter::IsVisibleFrom(*cam, item.transform()) &&
           !Engine::RaycastWidgets(world, screen) && picker->HitTest({screen, 0.0f}) == &item;
}

// Injects the whole gesture in one call: a press, six moves of 90 to 95 pixels and a lift. That is
// 555 pixels in all, from x 120 to x 675, and the lift repeats the last position so it adds no
// movement.
void TutorialBot::QueueTurn(Engine::World& world, int fingerId) {
    Engine::Input& input = Engine::Input::Of(world);
    glm::vec2 at = kDragStart;
    input.Inject(fingerId, Engine::TouchPhase::Began, at);
    // Unequal steps: the movement stream drops a step equal to the one before.
    for (int i = 0; i < 6; ++i)
        input.Inject(fingerId, Engine::TouchPhase::Moved, at += glm::vec2(90 + i, 0));
    input.Inject(fingerId, Engine::TouchPhase::Ended, at);
}

void TutorialBot::SayTexts(const Engine::GameObject& screen, const Say& say) {
    std::vector<Engine::Label*> labels;
    screen.GetComponentsInChildren(labels);
    for (Engine::Label* label : labels) {
        std::string text = label->text;
        // The replacement holds no line break itself, so each pass removes one and the loop ends.
        for (size_t at; (at = text.find('\n')) != std::string::npos;) text.replace(at, 1, " / ");
        say("screen text: " + label->gameObject().Path() + ": " + text);
    }
}

// The caller must have checked that the presenter has a ui. The callback captures this, so the bot
// must stay in place while the subscription lives.
void TutorialBot::Watch(TutorialPresenter& presenter) {
    watched_ = &presenter;
    statusSub_ = presenter.ui()->ObservableOnChangeStatus().Subscribe(
        [this](const Status& s) { say_(std::string("tutorial: ") + NameOf(s)); });
}

bool TutorialBot::RingShown() const {
    auto* ui = watched_ ? watched_->ui() : nullptr;
    Engine::GameObject* ring = ui ? ui->gameObject().FindChild("FocusRing") : nullptr;
    return ring && ring->activeInHierarchy();
}

// Call it only while the watched ui has a FocusRing child, since neither is tested here; just a
// missing RectTransform is handled, giving (0, 0).
glm::vec2 TutorialBot::RingPosition() const {
    Engine::GameObject* ring = watched_->ui()->gameObject().FindChild("FocusRing");
    auto* rect = ring->GetComponent<Engine::RectTransform>();
    return rect ? rect->screenPosition() : glm::vec2(0.0f);
}

void TutorialBot::Press(const std::string& what) {
    const glm::vec2 at = RingPosition();
    char where[64];
    std::snprintf(where, sizeof where, " at (%.0f, %.0f)", at.x, at.y);
    say_("touch: press the focus ring on " + what + where);
    Engine::Input& input = Engine::Input::Of(world_);
    input.Inject(kFinger, Engine::TouchPhase::Began, at);
    // Lifting at the very point of the press makes this a tap, not a drag.
    input.Inject(kFinger, Engine::TouchPhase::Ended, at);
    nextFrame_ = world_.frameCount() + kFramesBetweenTouches;
}

void TutorialBot::BeforeFrame() {
    if (!watched_) {
        for (TutorialPresenter* p : world_.FindObjectsByType<TutorialPresenter>())
            if (p->ui()) Watch(*p);
        if (!watched_) return;
        nextFrame_ = world_.frameCount() + kFramesBetweenTouches;
    }
    if (!watched_->ui()) {
        statusSub_.Dispose();
        return;
    }
    Engine::Input& input = Engine::Input::Of(world_);
    // A running drag is handled before the frame wait and the status, so it moves on every call.
    if (dragging_) {
        // Lift as soon as the ring shows: the tutorial's sign that sample 2 is in view.
        if (RingShown() || ++dragSteps_ > kMaxDragSteps) {
            say_(std::string("touch: lift the finger, sample 2 ") +
                 (RingShown() ? "in view" : "still out of view"));
            input.Inject(kFinger, Engine::TouchPhase::Ended, finger_);
            dragging_ = false;
            nextFrame_ = world_.frameCount() + kFramesBetweenTouches;
        } else {
            // dragSteps_ was already raised in the condition above, so the steps run 9, 10, 8, 9
            // and so on; neighbours differ, and the movement stream drops none of them.
            input.Inject(kFinger, Engine::TouchPhase::Moved,
                         finger_ += glm::vec2(static_cast<float>(8 + dragSteps_ % 3), 0));
        }
        return;
    }
    if (world_.frameCount() < nextFrame_) return;
    switch (watched_->ui()->status()) {
        case Status::Sample1:
            SayTexts(watched_->ui()->gameObject(), say_);  // localised once their views started
            Press("sample 1");
            break;
        case Status::Rotation:
            SayTexts(watched_->ui()->gameObject(), say_);
            say_("touch: drag the diorama until sample 2 is in view");
            // If a drag ended without the ring and the status is still Rotation once the wait is
            // over, a fresh drag starts from here.
            finger_ = kDragStart;
            input.Inject(kFinger, Engine::TouchPhase::Began, finger_);
            dragging_ = true;
            dragSteps_ = 0;
            break;
        case Status::Sample2:
            // With no ring yet, nextFrame_ stays as it is, so the test is repeated on the next
            // frame.
            if (RingShown()) Press("sample 2");
            break;
        default:
            break;
    }
}
