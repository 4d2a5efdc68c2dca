#pragma once
// A fingerprint of a world's state for determinism tests: one line per fact (every object's path,
// active flag and exact local pose, chosen preferences, and whatever lines a test adds), hashed
// with 64-bit FNV-1a. Equal runs give equal text; the text shows where two runs part.
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class PreferenceStore;
class World;
}  // namespace Engine

namespace TestSupport {

class StateHash {
  public:
    // Appends one fact.
    void Add(const std::string& line);
    // Every object of every loaded scene, depth first from the roots in creation order: its path,
    // its own active flag and its local position, rotation and scale to the last bit.
    void AddObjects(Engine::World& world);
    // The int, float and string value of each key present (absent keys are written as such).
    void AddPrefs(Engine::PreferenceStore& prefs, const std::vector<std::string>& keys);

    const std::string& text() const { return text_; }
    uint64_t value() const;

  private:
    std::string text_;
};

}  // namespace TestSupport
