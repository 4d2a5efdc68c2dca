/*
 * Translates a label in two steps: creation finds the Label and keeps its text as the key, then
 * scene start asks the LocalizeManager for that key's text. Without a Label or a manager, no text
 * is changed.
 */
#include "game/foundation/LocalizeTextView.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "game/foundation/LocalizeManager.h"

ENGINE_REGISTER_COMPONENT(VantorLib::View::LocalizeTextView, "VantorLib.View.LocalizeTextView");

namespace VantorLib::View {

void LocalizeTextView::Awake() {
    _text = gameObject().GetComponent<Engine::Label>();
    if (!_text) {
        world().log().Error("LocalizeTextView on '" + gameObject().Path() + "': needs a Label");
        return;
    }
    _orgText = _text->text;
}

void LocalizeTextView::Start() {
    LocalizeManager* manager = LocalizeManager::Instance();
    if (_text && manager) _text->text = manager->GetText(_orgText);
}

}  // namespace VantorLib::View
