#pragma once
// A world with its own resources folder and (unless asked not to) its own persistent data folder,
// both fresh and removed after.
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/core/World.h"
#include "support/TempFolder.h"

struct ScratchWorld {
    explicit ScratchWorld(bool withPersistentFolder = true)
        : world(Engine::WorldOptions{resources.path(),
                                     withPersistentFolder ? persistent.path() : ""}) {}

    TestSupport::TempFolder resources;
    TestSupport::TempFolder persistent;
    Engine::World world;

    // Writes `text` to `name` under the resources folder, creating folders.
    void PutResource(const std::string& name, const std::string& text) const {
        Put(resources / name, text);
    }

    static void Put(const std::string& path, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
    static std::optional<std::string> Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};
