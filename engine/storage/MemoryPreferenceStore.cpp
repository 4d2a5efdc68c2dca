/*
 * Keeps preferences in a map whose values remember their type, behind the same interface as a
 * persistent store, and loses them when the object is destroyed.
 */
#include <map>
#include <variant>

#include "engine/storage/PreferenceStore.h"

namespace Engine {
namespace {

class MemoryPreferenceStore final : public PreferenceStore {
    using Value = std::variant<int, float, std::string>;
    std::map<std::string, Value> values_;

    template <class T>
    T Get(const std::string& key, const T& def) {
        auto it = values_.find(key);
        if (it == values_.end()) return def;
        // get_if gives null when another type is held, so a key set as int 3 and read as float
        // yields the default, not 3.0.
        if (auto* v = std::get_if<T>(&it->second)) return *v;
        return def;
    }

  public:
    int GetInt(const std::string& k, int d) override { return Get<int>(k, d); }
    // Assignment replaces the type along with the value, so a key holds one type at a time.
    void SetInt(const std::string& k, int v) override { values_[k] = v; }
    float GetFloat(const std::string& k, float d) override { return Get<float>(k, d); }
    void SetFloat(const std::string& k, float v) override { values_[k] = v; }
    std::string GetString(const std::string& k, const std::string& d) override {
        return Get<std::string>(k, d);
    }
    void SetString(const std::string& k, const std::string& v) override { values_[k] = v; }
    bool HasKey(const std::string& k) override { return values_.count(k) > 0; }
    void DeleteKey(const std::string& k) override { values_.erase(k); }
    void DeleteAll() override { values_.clear(); }
    // Nothing to do, as there is no storage behind the map.
    void Save() override {}
};

}  // namespace

std::unique_ptr<PreferenceStore> MakeMemoryPreferenceStore() {
    return std::make_unique<MemoryPreferenceStore>();
}

}  // namespace Engine
