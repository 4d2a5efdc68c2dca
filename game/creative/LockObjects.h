#pragma once
// Hides the objects below it from the editor's hierarchy, or shows them again, whenever the editor
// validates it. The game itself never runs it.
#include "engine/core/Component.h"

class LockObjects : public Engine::Component {
  public:
    // Every active object below this one: no flags while editable, hidden in the hierarchy
    // otherwise.
    void OnValidate() override;
    bool editable() const { return editable_; }

    void BindFields(Engine::FieldReader& r) override;

  private:
    bool editable_ = true;  // the field "編集可能"
};
