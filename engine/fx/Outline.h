#pragma once
// An outline drawn around sub-meshes of renderers while the component is enabled, as a model.
// In FrontBack style the parts hidden behind other geometry get their own look, drawn only when
// backParameters.enabled is set.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/MeshRenderer.h"

namespace Engine {

class Outline : public Component {
  public:
    enum class RenderStyle { Single, FrontBack };
    struct Look {
        bool enabled = true;
        glm::vec4 color{1.0f, 0.85f, 0.2f, 1.0f};  // rgba, 0 to 1
        float width = 4.0f;                        // screen pixels
    };
    struct Target {
        Ref<MeshRenderer> renderer;
        int subMeshIndex = 0;
    };

    RenderStyle renderStyle = RenderStyle::Single;
    glm::vec4 color = Look{}.color;  // the visible parts (all of it in Single style)
    float width = Look{}.width;
    Look backParameters{false};  // FrontBack style: the hidden parts

    // Adds one outlined sub-mesh of a renderer.
    void AddTarget(MeshRenderer* renderer, int subMeshIndex);
    const std::vector<Target>& targets() const { return targets_; }

    void BindFields(FieldReader& r) override;

  private:
    std::vector<Target> targets_;
};

}  // namespace Engine
