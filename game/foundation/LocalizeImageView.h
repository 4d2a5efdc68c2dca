#pragma once
// Shows an image in the player's language: when the scene starts, the sprite `_ImageName` + "_" +
// language code replaces the authored one and the image takes the sprite's own size. A missing
// sprite leaves the authored one, with one log line.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"

namespace VantorLib::View {

class LocalizeImageView : public Engine::Component {
  public:
    void BindFields(Engine::FieldReader& r) override;

  protected:
    void Awake() override;
    void Start() override;

  private:
    std::string _ImageName;
    Engine::Ref<Engine::Image> _image;
};

}  // namespace VantorLib::View
