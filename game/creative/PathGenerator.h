#pragma once
// The points of a path, one per child object; the editor adds points from a template.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/Resources.h"

namespace VantorLib::EditorUtils {

class PathGenerator : public Engine::Component {
  public:
    // Whether the path returns to its first point.
    bool Closed() const { return _Closed; }
    // The world positions of the direct children (active or not) in hierarchy order, the first
    // once more at the end of a closed path; empty without children.
    std::vector<glm::vec3> GetPoints() const;
    // Adds a copy of the point template as the last child, named "Point"; null (and one log line)
    // without a template.
    Engine::GameObject* AddPoint_FromEditor();

    void BindFields(Engine::FieldReader& r) override;

  private:
    Engine::TemplatePtr _PrefabPoint;
    bool _Closed = false;
};

}  // namespace VantorLib::EditorUtils
