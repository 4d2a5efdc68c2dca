#pragma once
// A drawn mesh as a model: its bounds in the object's own space and its material slots.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"

namespace Engine {

class MeshRenderer : public Component {
  public:
    Bounds localBounds{glm::vec3(0.0f), glm::vec3(1.0f)};  // scene fields "center" and "size"
    std::vector<std::string> materials{""};  // one asset key per material slot (sub-mesh)

    // The world-space axis-aligned box around the local bounds under the object's full transform.
    Bounds bounds() const;

    void BindFields(FieldReader& r) override;
};

}  // namespace Engine
