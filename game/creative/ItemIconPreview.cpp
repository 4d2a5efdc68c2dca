/*
 * Takes the names of a target's active children once, in Awake, and then walks an index through
 * that list, one step for each button press. Next moves the index and Draw shows whatever it
 * points at, so the two share only the index and the list.
 */
#include "game/creative/ItemIconPreview.h"

#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

ENGINE_REGISTER_COMPONENT(App::CreateIcon::ItemIconPreview, "App.CreateIcon.ItemIconPreview");

namespace App::CreateIcon {

void ItemIconPreview::BindFields(Engine::FieldReader& r) {
    r("_targetObj", _targetObj);
    r("_image", _image);
    r("_button", _button);
    r("_textIndex", _textIndex);
}

void ItemIconPreview::Awake() {
    // Names are copied here, so children added, renamed or switched off later do not change the
    // list.
    if (Engine::GameObject* target = _targetObj.get())
        for (Engine::GameObject* child : target->children())
            if (child->activeSelf()) _childNameList.push_back(child->name());
    if (_childNameList.empty())
        world().log().Warning("ItemIconPreview on '" + gameObject().Path() +
                              "': no active item under _targetObj; nothing to preview");
    if (Engine::Button* button = _button.get())
        button->onClick().Subscribe(this, [this](const Engine::Unit&) { Next(); });
    // Also runs with an empty list, where it clears whatever the image and label held before.
    Draw();
}

void ItemIconPreview::Next() {
    ++_index;
    // With three names the index goes 0, 1, 2 and back to 0. With none, it returns to 0 at once.
    if (_index >= static_cast<int>(_childNameList.size())) _index = 0;
    Draw();
}

void ItemIconPreview::Draw() {
    Engine::Image* image = _image.get();
    Engine::Label* label = _textIndex.get();
    if (_childNameList.empty()) {
        if (image) image->sprite.clear();
        if (label) label->text.clear();
        return;
    }
    const std::string& name = _childNameList[static_cast<size_t>(_index)];
    const std::string key = kIconPrefix + name;
    // The load only tests that the sprite exists; the image is given the key. An empty key
    // replaces a missing icon, so the previous item's icon does not stay under the new name.
    if (image) image->sprite = Engine::Sprite::Load(world(), key) ? key : std::string();
    if (label) label->text = std::to_string(_index) + ": " + name;
    world().platform().clipboard = name;
}

}  // namespace App::CreateIcon
