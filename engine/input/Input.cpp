/*
 * Turns the changes given to Inject into at most one touch per finger per frame. Between steps, a
 * finger's first change goes straight through Apply and Publish; later ones wait in its queue. Arm
 * posts EndFrame as a frame callback, which rests the fingers still down, applies the next queued
 * change and publishes again. Readers get touches from current_, so changes to fingers_ show there
 * only after Publish.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/core/WorldInternal.h"
#include "engine/ui/WidgetRaycast.h"

namespace Engine {

namespace {
const char* NameOf(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    return "?";
}
}  // namespace

Input& Input::Of(World& world) { return world.service<Input>(); }

Input::Finger& Input::FingerOf(int id) {
    for (Finger& f : fingers_)
        if (f.id == id) return f;
    Finger f;
    f.id = id;
    fingers_.push_back(f);
    return fingers_.back();
}

void Input::Inject(int fingerId, TouchPhase phase, glm::vec2 position) {
    Finger& f = FingerOf(fingerId);
    Change c{phase, position};
    // A non-empty queue also forces queuing, so a new change cannot overtake older ones.
    if (world_.internal().inStep || f.changedThisFrame || !f.queue.empty()) {
        f.queue.push_back(c);
    } else if (Apply(f, c)) {
        Publish();
    }
    // Needed even after a dropped change, because FingerOf may have added a finger that only
    // EndFrame removes.
    Arm();
}

bool Input::Apply(Finger& f, const Change& c) {
    bool begins = c.phase == TouchPhase::Began;
    // Began needs a lifted finger and the other phases one that is down, so equal flags mean a
    // misfit.
    if (begins == f.down) {
        world_.log().Warning(
            std::string("touch ") + NameOf(c.phase) + " for finger " + std::to_string(f.id) +
            (f.down ? " that is already down" : " that is not down") + ": dropped");
        return false;
    }
    if (begins) f.previous = c.position;
    pointer_ = c.position;
    f.touch = {f.id, c.phase, c.position, c.position - f.previous};
    f.down = !(c.phase == TouchPhase::Ended || c.phase == TouchPhase::Canceled);
    f.inFrame = true;
    f.changedThisFrame = true;
    return true;
}

void Input::EndFrame() {
    for (Finger& f : fingers_) {
        f.previous = f.touch.position;
        f.changedThisFrame = false;
        f.inFrame = f.down;
        if (f.down) f.touch = {f.id, TouchPhase::Stationary, f.touch.position, glm::vec2(0.0f)};
        // A dropped change does not use up the frame: the loop goes on until one fits or the queue
        // is empty.
        while (!f.queue.empty()) {
            Change c = f.queue.front();
            f.queue.pop_front();
            if (Apply(f, c)) break;
        }
    }
    // A lifted finger keeps inFrame until the next EndFrame, so its last touch stays readable for
    // one frame.
    std::erase_if(fingers_, [](const Finger& f) { return !f.inFrame && f.queue.empty(); });
    Publish();
    if (!fingers_.empty()) Arm();
}

void Input::Arm() {
    if (armed_) return;
    armed_ = true;
    world_.internal().PostFrameCallback([this] {
        armed_ = false;
        EndFrame();
    });
}

void Input::Publish() {
    current_.clear();
    for (const Finger& f : fingers_)
        if (f.inFrame) current_.push_back(f.touch);
}

Touch Input::GetTouch(int index) const {
    if (index < 0 || index >= touchCount()) return Touch{};
    return current_[static_cast<size_t>(index)];
}

bool Input::IsPointerOverGameObject(int fingerId) const {
    for (const Touch& t : current_)
        if (t.fingerId == fingerId) return RaycastWidgets(world_, t.position) != nullptr;
    return false;
}

}  // namespace Engine
