/*
 * Collects state as text and hashes it on demand. AddObjects and AddPrefs pass their lines to Add,
 * so call order affects the result. value() rereads the whole text and leaves it unchanged.
 */
#include "support/StateHash.h"

#include <cstdio>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/storage/PreferenceStore.h"

namespace TestSupport {
namespace {

// Hexadecimal floats: exact, so a difference in the last bit shows.
std::string Exact(float v) {
    // The longest finite float, such as -0x1.fffffep+127, takes 16 characters, so 32 leaves room.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%a", static_cast<double>(v));
    return buf;
}

}  // namespace

void StateHash::Add(const std::string& line) {
    text_ += line;
    // The line end keeps "ab", "c" apart from "a", "bc".
    text_ += '\n';
}

void StateHash::AddObjects(Engine::World& world) {
    // A std::function gives the lambda a name it can call itself by for the children.
    std::function<void(const Engine::GameObject&)> walk = [&](const Engine::GameObject& o) {
        const Engine::Transform& t = o.transform();
        const glm::vec3 p = t.localPosition(), s = t.localScale();
        const glm::quat r = t.localRotation();
        Add(o.Path() + (o.activeSelf() ? " on " : " off ") + Exact(p.x) + " " + Exact(p.y) + " " +
            Exact(p.z) + " | " + Exact(r.w) + " " + Exact(r.x) + " " + Exact(r.y) + " " +
            Exact(r.z) + " | " + Exact(s.x) + " " + Exact(s.y) + " " + Exact(s.z));
        for (const Engine::GameObject* child : o.children()) walk(*child);
    };
    for (const Engine::GameObject* root : world.FindAllRoots()) walk(*root);
}

void StateHash::AddPrefs(Engine::PreferenceStore& prefs, const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        if (!prefs.HasKey(key)) {
            Add("pref " + key + " absent");
            continue;
        }
        Add("pref " + key + " = " + std::to_string(prefs.GetInt(key)) + " / " +
            Exact(prefs.GetFloat(key)) + " / " + prefs.GetString(key));
    }
}

uint64_t StateHash::value() const {
    uint64_t h = 14695981039346656037ull;
    for (const char c : text_) {
        // Where char is signed, a byte like 0xE9 would otherwise sign-extend and flip the upper
        // bits of h too.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace TestSupport
