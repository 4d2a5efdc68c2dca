#pragma once
// The heads-up display of the first stage loaded into a world, its engine widgets only (the
// stage's presenters need the stage around them): what the canvas tests and benchmark draw.
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"

namespace TestSupport {

inline void LoadStageHud(Engine::World& world) {
    std::ifstream in(world.resources().Resolve("scenes/Stage1.json"));
    const auto scene = nlohmann::ordered_json::parse(in);
    nlohmann::ordered_json hud;
    for (const auto& o : scene["objects"])
        if (o.value("name", "") == "HUD") hud = o;
    auto strip = [](auto& self, nlohmann::ordered_json& o) -> void {
        auto& comps = o["components"];
        nlohmann::ordered_json kept = nlohmann::ordered_json::array();
        for (auto& c : comps)
            if (c["type"].get<std::string>().find('.') == std::string::npos) {
                c.erase("onClickCalls");
                kept.push_back(c);
            }
        comps = kept;
        if (o.contains("children"))
            for (auto& child : o["children"]) self(self, child);
    };
    strip(strip, hud);
    const auto loaded = Engine::BuildObjects(world, nlohmann::ordered_json::array({hud}), "HUD",
                                             world.scenes().GetActiveScene(), nullptr);
    Engine::AwakeObjects(world, loaded);
}

}  // namespace TestSupport
