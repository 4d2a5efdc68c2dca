#pragma once
// The graphics of one world that are enabled on active objects (WidgetRegistry::Of(world)), so a
// touch test walks only widgets instead of every object. Graphics join and leave it themselves.
// It also keeps the latest touch test's answer, since several readers ask about the same touch in
// one frame (the event system and the game's input).
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Handle.h"

namespace Engine {

class Graphic;
class World;

class WidgetRegistry {
  public:
    explicit WidgetRegistry(World& world) : world_(world) {}

    // The registry of a world.
    static WidgetRegistry& Of(World& world);

    // Internal: a graphic joins when enabled on an active object and leaves when that ends.
    void Add(Graphic* g);
    void Remove(Graphic* g);
    // The graphics enabled on active objects, in no particular order.
    const std::vector<Graphic*>& widgets() const { return widgets_; }

    // The answer cached for this screen point, when nothing that could change it happened since
    // it was stored in this frame (no widget came or went, no transform changed); false otherwise.
    bool Cached(const glm::vec2& screen, Graphic*& top) const;
    void Store(const glm::vec2& screen, Graphic* top);

  private:
    struct Answer {
        long frame = -1;
        glm::vec2 screen{0.0f};
        uint64_t widgetsVersion = 0;
        uint64_t transformEpoch = 0;
        Ref<Graphic> top;
        bool hit = false;
    };
    World& world_;
    std::vector<Graphic*> widgets_;
    uint64_t version_ = 0;
    Answer answer_;
};

}  // namespace Engine
