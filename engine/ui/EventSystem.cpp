/*
 * Turns touches into presses, releases and clicks on selectables. Each finger that lands on a
 * selectable gets its own entry in the press list, which lasts until that touch ends, is cancelled
 * or disappears. Widget calls can run code that destroys the target, so targets are held as
 * handles and tested again between calls.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/WidgetRaycast.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(EventSystem, "EventSystem");

Selectable* EventSystem::SelectableAt(World& world, const glm::vec2& screen) {
    Graphic* g = RaycastWidgets(world, screen);
    // Only the topmost graphic is considered. Disabled selectables are skipped and the search goes
    // on upwards, so an enabled ancestor can take the touch.
    for (GameObject* o = g ? &g->gameObject() : nullptr; o; o = o->parent())
        for (Selectable* s : o->GetComponents<Selectable>())
            if (s->isActiveAndEnabled()) return s;
    return nullptr;
}

void EventSystem::Update() {
    Input& input = Input::Of(world());
    // Only a touch that begins or a press held has anything to do (a drag in progress has not).
    bool begins = false;
    for (int i = 0; i < input.touchCount() && !begins; ++i)
        begins = input.GetTouch(i).phase == TouchPhase::Began;
    // Held presses need the full pass even when no touch begins, since their end or disappearance
    // is handled below.
    if (!begins && presses_.empty()) return;
    if (world().FindFirstObjectByType<EventSystem>() != this) return;
    for (int i = 0; i < input.touchCount(); ++i) {
        Touch t = input.GetTouch(i);
        PointerEvent e{t.fingerId, t.position};
        auto press = std::find_if(presses_.begin(), presses_.end(),
                                  [&](const Press& p) { return p.fingerId == t.fingerId; });
        if (t.phase == TouchPhase::Began) {
            if (Selectable* s = SelectableAt(world(), t.position)) {
                presses_.push_back({t.fingerId, s});
                s->PointerDown(e);
            }
        } else if ((t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) &&
                   press != presses_.end()) {
            // The handle is copied out because erasing the entry invalidates the iterator. The
            // entry goes before PointerUp runs, and the click needs a target that survived it and
            // is still under the finger.
            Ref<Selectable> target = press->target;
            presses_.erase(press);
            if (!target) continue;
            target->PointerUp(e);
            if (target && t.phase == TouchPhase::Ended &&
                SelectableAt(world(), t.position) == target.get())
                target->Click();
        }
    }
    // A press whose finger vanished without an end (a missed frame) is dropped.
    std::erase_if(presses_, [&](const Press& p) {
        for (int i = 0; i < input.touchCount(); ++i)
            if (input.GetTouch(i).fingerId == p.fingerId) return false;
        if (p.target) p.target->ReleasePress();
        return true;
    });
}

}  // namespace Engine
