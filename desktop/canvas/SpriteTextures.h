#pragma once
// The sprite images a canvas draws, by file name under sprites/: read on first use and packed
// into the canvas's texture atlas, kept. An image that is missing or unreadable is logged once
// and draws as a plain rectangle.
#include <string>
#include <unordered_map>

#include "desktop/canvas/TextureAtlas.h"

namespace Engine {
class World;
}

namespace Desktop {

class SpriteTextures {
  public:
    SpriteTextures(Engine::World& world, TextureAtlas& atlas) : world_(world), atlas_(atlas) {}

    // Where the pixels of `file` are in the atlas; the atlas's white texel when it has none.
    // Needs a current GL context.
    const AtlasPlace& Get(const std::string& file);
    // Forgets every place (after the atlas is cleared); images load again on next use.
    void Forget() { cache_.clear(); }

  private:
    AtlasPlace LoadPng(const std::string& file);

    Engine::World& world_;
    TextureAtlas& atlas_;
    std::unordered_map<std::string, AtlasPlace> cache_;
};

}  // namespace Desktop
