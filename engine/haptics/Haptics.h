#pragma once
// The vibration motor of one world (Haptics::Of(world)), as a record of what it was asked to do.
#include <string>
#include <vector>

namespace Engine {

class World;

struct Vibration {
    std::string kind;  // what the caller calls it, e.g. "Impact.Medium"
    int milliseconds = 0;
    double time = 0;  // real seconds since start-up
};

class Haptics {
  public:
    explicit Haptics(World& world) : world_(world) {}

    // The haptics of a world.
    static Haptics& Of(World& world);

    // Vibrates for `milliseconds`; 0 or less does nothing.
    void Vibrate(int milliseconds, std::string kind = {});
    // The latest vibrations (at least the last kRecentRecordSize), in order.
    const std::vector<Vibration>& vibrations() const { return vibrations_; }
    void Clear() { vibrations_.clear(); }

  private:
    World& world_;
    std::vector<Vibration> vibrations_;
};

}  // namespace Engine
