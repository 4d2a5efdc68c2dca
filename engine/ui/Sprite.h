#pragma once
// A sprite as a data asset (type "Sprite") under sprites/, named by its key: only its size in
// pixels matters here, so that a widget can take the sprite's own size and a missing key shows.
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

    // The sprite of `key` (e.g. "title_jp"), or null when there is none or it is unreadable.
    static std::shared_ptr<Sprite> Load(World& world, const std::string& key);

    void BindFields(FieldReader& r) override;
};

}  // namespace Engine
