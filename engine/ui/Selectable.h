#pragma once
// Base of the widgets a tap acts on (buttons, toggles). The event system presses them by touch: a
// touch that begins over one presses it, and ending over the same one clicks it; tests and the
// host may call Click() directly.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/reactive/Subject.h"

namespace Engine {

struct PointerEvent {
    int fingerId = -1;
    glm::vec2 position{0.0f};  // screen pixels
};

class Selectable : public Component {
  public:
    bool interactable = true;
    // Multiply the graphics of its object while a touch holds it, and while it is not
    // interactable (fields "pressedTint", "disabledTint").
    glm::vec4 pressedTint{0.75f, 0.75f, 0.75f, 1.0f};
    glm::vec4 disabledTint{0.55f, 0.55f, 0.55f, 0.6f};

    // Interactable, enabled and on an active object.
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    // What a tap does (a button clicks, a toggle flips); nothing unless interactable.
    void Click();
    // A touch went down on it, or that touch went up (wherever it ended); sent even when not
    // interactable.
    Observable<PointerEvent> onPointerDown() const { return down_.AsObservable(); }
    Observable<PointerEvent> onPointerUp() const { return up_.AsObservable(); }

    // Whether a touch that went down on it is still held (a renderer draws the pressed look).
    bool isPressed() const { return presses_ > 0; }

    // Internal: called by the event system.
    void PointerDown(const PointerEvent& e) {
        ++presses_;
        down_.OnNext(e);
    }
    void PointerUp(const PointerEvent& e) {
        ReleasePress();
        up_.OnNext(e);
    }
    // A press that ends without a touch end (its finger vanished).
    void ReleasePress() {
        if (presses_ > 0) --presses_;
    }

  protected:
    virtual void OnClick() = 0;
    // Reads "interactable" and the tints.
    void BindSelectableFields(FieldReader& r);

  private:
    Subject<PointerEvent> down_;
    Subject<PointerEvent> up_;
    int presses_ = 0;
};

}  // namespace Engine
