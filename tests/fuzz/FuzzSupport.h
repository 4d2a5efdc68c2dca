#pragma once
// Shared by the fuzz targets: one scratch folder and one world per process, kept for every input,
// and a whole-file write.
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/World.h"

namespace Fuzz {

// A fresh folder under the system's temporary folder, made once per process.
inline const std::string& ScratchFolder() {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "marrowby-fuzz-XXXXXX");
        return std::string(mkdtemp(pattern.data()));
    }();
    return folder;
}

inline void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// A world whose resources and persistent data live in the scratch folder; its log keeps nothing
// between inputs, so memory stays flat over a long run.
inline Engine::World& ScratchWorld() {
    static Engine::World* world = [] {
        auto* w = new Engine::World({ScratchFolder() + "/res", ScratchFolder() + "/data"});
        w->log().enabled = false;
        return w;
    }();
    world->log().Clear();
    return *world;
}

}  // namespace Fuzz
