#pragma once
// Builds objects from scene data. Every component in the data gets its creation handler before any
// gets its start, in file order. Object format:
//   {"name": "Fade", "active": true, "layer": 5, "position": [0,0,0], "rotation": [0,0,0]
//   (degrees),
//    "scale": [1,1,1], "components": [{"type": "Image", "field": value, ...}], "children": [...]}
// or a template instance: {"template": "templates/Star", "name": ..., "position": ...}.
// Field references: {"ref": "Canvas/Fade"} (a path of names from the file's top level, "." for the
// object itself), {"asset": "data/GameSettings"}, {"template": "templates/Star"}.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace Engine {

class Scene;
class World;

struct LoadedObjects {
    std::vector<GameObject*> roots;
    std::vector<Component*> components;  // file order, awake pending
};

// Creates and binds the objects of `objects` (a JSON array) in `scene` under `parent` without
// running any handler; on bad content deletes what it made and throws ContentError.
LoadedObjects BuildObjects(World& world, const nlohmann::ordered_json& objects,
                           const std::string& file, Scene* scene, GameObject* parent);
// Runs the creation handlers of what BuildObjects made, in file order.
void AwakeObjects(World& world, const LoadedObjects& loaded);

// Instantiates a template under `parent` (or at the top of the active scene). Throws ContentError.
GameObject* Instantiate(World& world, const struct Template& tmpl, GameObject* parent = nullptr);

}  // namespace Engine
