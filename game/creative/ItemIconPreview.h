#pragma once
// A tool scene's item icon previewer: steps through the items under a target object on each
// button press, showing each one's icon sprite (the key the selection slots use) and its index
// and name, and putting the name on the clipboard.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace Engine

namespace App::CreateIcon {

class ItemIconPreview : public Engine::Component {
  public:
    static constexpr const char* kIconPrefix = "Icon_";

    // Shows the current item: its sprite (none when it has no icon), "index: name", and the name
    // on the clipboard. With no items: an empty label and no sprite.
    void Draw();
    // Steps to the next item, back to the first after the last.
    void Next();

    int index() const { return _index; }
    const std::vector<std::string>& names() const { return _childNameList; }
    Engine::Button* button() const { return _button.get(); }

    void BindFields(Engine::FieldReader& r) override;

  protected:
    void Awake() override;

  private:
    Engine::Ref<Engine::GameObject> _targetObj;
    Engine::Ref<Engine::Image> _image;
    Engine::Ref<Engine::Button> _button;
    Engine::Ref<Engine::Label> _textIndex;
    int _index = 0;
    std::vector<std::string> _childNameList;
};

}  // namespace App::CreateIcon
