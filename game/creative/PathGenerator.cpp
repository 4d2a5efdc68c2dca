/*
 * Turns the child objects into a list of path points, read afresh from the hierarchy on each call.
 * A point added from the template becomes a child, so the next GetPoints includes it without
 * further bookkeeping.
 */
#include "game/creative/PathGenerator.h"

#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneLoader.h"

ENGINE_REGISTER_COMPONENT(VantorLib::EditorUtils::PathGenerator,
                          "VantorLib.EditorUtils.PathGenerator");

namespace VantorLib::EditorUtils {

void PathGenerator::BindFields(Engine::FieldReader& r) {
    r("_PrefabPoint", _PrefabPoint);
    r("_Closed", _Closed);
}

std::vector<glm::vec3> PathGenerator::GetPoints() const {
    std::vector<glm::vec3> points;
    for (const Engine::GameObject* child : gameObject().children())
        points.push_back(child->transform().position());
    // Children A, B and C give A, B, C, A when closed. The empty test comes first because front()
    // on an empty vector is undefined.
    if (_Closed && !points.empty()) points.push_back(points.front());
    return points;
}

Engine::GameObject* PathGenerator::AddPoint_FromEditor() {
    if (!_PrefabPoint) {
        world().log().Warning("PathGenerator on '" + gameObject().Path() +
                              "': no _PrefabPoint; no point added");
        return nullptr;
    }
    // Passing this object as the parent is what makes the copy part of the path.
    Engine::GameObject* point = Engine::Instantiate(world(), *_PrefabPoint, &gameObject());
    point->SetName("Point");
    return point;
}

}  // namespace VantorLib::EditorUtils
