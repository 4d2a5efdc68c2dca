#pragma once
// A preference store in memory that writes down each integer set ("first four letters of the
// key=value") and each save, in order, for tests of what reaches the disk first.
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/PreferenceStore.h"

namespace LaunchTest {

class SpyStore : public Engine::PreferenceStore {
  public:
    explicit SpyStore(std::vector<std::string>& calls) : calls_(calls) {}
    int GetInt(const std::string& key, int def) override { return inner_->GetInt(key, def); }
    void SetInt(const std::string& key, int value) override {
        calls_.push_back(key.substr(0, 4) + "=" + std::to_string(value));
        inner_->SetInt(key, value);
    }
    float GetFloat(const std::string& key, float def) override {
        return inner_->GetFloat(key, def);
    }
    void SetFloat(const std::string& key, float value) override { inner_->SetFloat(key, value); }
    std::string GetString(const std::string& key, const std::string& def) override {
        return inner_->GetString(key, def);
    }
    void SetString(const std::string& key, const std::string& v) override {
        inner_->SetString(key, v);
    }
    bool HasKey(const std::string& key) override { return inner_->HasKey(key); }
    void DeleteKey(const std::string& key) override { inner_->DeleteKey(key); }
    void DeleteAll() override { inner_->DeleteAll(); }
    void Save() override { calls_.push_back("save"); }

  private:
    std::vector<std::string>& calls_;
    std::unique_ptr<Engine::PreferenceStore> inner_ = Engine::MakeMemoryPreferenceStore();
};

}  // namespace LaunchTest
