#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Registry.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(Button, "Button");

void Button::BindFields(FieldReader& r) {
    BindSelectableFields(r);
    r.Operations("onClickCalls", calls_);
}

void Button::OnClick() {
    clicked_.OnNext(Unit{});
    // A listener may have destroyed this button or a target: every step checks its handles.
    auto calls = calls_;
    for (const OperationCall& call : calls) {
        GameObject* target = call.target.get();
        if (!target || target->destroying()) continue;
        const auto* op = ComponentRegistry::FindOperation(call.component, call.operation);
        for (Component* c : target->GetComponents<Component>())
            if (ComponentRegistry::NameOf(*c) == call.component) {
                (*op)(*c);
                break;
            }
    }
}

}  // namespace Engine
