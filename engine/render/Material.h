#pragma once
// A surface look as a data asset (type "Material") under materials/, named by its key: a base
// colour, lit by the scene's one directional light and ambient unless unlit. A colour whose alpha
// is below 1 is drawn blended, after the opaque surfaces.
//   {"type": "Material", "fields": {"color": [0.8, 0.1, 0.1, 1], "unlit": false}}
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/scene/Resources.h"

namespace Engine {

class World;

class Material : public Asset {
  public:
    static constexpr const char* kFolder = "materials/";

    glm::vec4 color{0.8f, 0.8f, 0.8f, 1.0f};  // rgba, 0 to 1
    bool unlit = false;                       // drawn in its flat colour (icons, effects)

    // The material of `key` (e.g. "AppleRed"), or null when there is none or it is unreadable
    // (logged); a renderer then draws the default look.
    static std::shared_ptr<Material> Load(World& world, const std::string& key);

    void BindFields(FieldReader& r) override;
};

}  // namespace Engine
