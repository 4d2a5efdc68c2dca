#pragma once
// A sprite as a data asset (type "Sprite") under sprites/, named by its key: its size in pixels
// (so that a widget can take the sprite's own size and a missing key shows), the PNG file with
// its pixels beside it, and the border that stays unstretched when an image larger or smaller
// than the sprite draws it nine-sliced:
//   {"type": "Sprite", "fields": {"width": 96, "height": 96, "image": "Panel.png",
//    "border": [24, 24, 24, 24]}}
// A sprite with no image draws as a plain rectangle in the image's colour.
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/scene/Resources.h"

namespace Engine {

class World;

class Sprite : public Asset {
  public:
    static constexpr const char* kFolder = "sprites/";

    float width = 0.0f;  // pixels
    float height = 0.0f;
    std::string image;       // PNG file under sprites/ ("" for no pixels)
    glm::vec4 border{0.0f};  // left, bottom, right, top, in pixels of the sprite

    // The sprite of `key` (e.g. "title_jp"), or null when there is none or it is unreadable.
    static std::shared_ptr<Sprite> Load(World& world, const std::string& key);

    void BindFields(FieldReader& r) override;
};

}  // namespace Engine
