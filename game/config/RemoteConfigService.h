#pragma once
// Waits once per run, at most 5 s of game time, for the product-analytics SDK's remote configs,
// then runs the start-up chain's continuation exactly once, whether they came or not. Also reads
// the one remote config the game uses, the tuning file's configuration name.
#include <functional>
#include <string>
#include <vector>

#include "engine/reactive/Subject.h"
#include "engine/tasks/Task.h"
#include "game/foundation/Singleton.h"

namespace Marrowby::Service {

class RemoteConfigService : public Singleton<RemoteConfigService> {
  public:
    // A multicast callback without arguments.
    class Delegate {
      public:
        Delegate& operator+=(std::function<void()> fn) {
            if (fn) calls_.push_back(std::move(fn));
            return *this;
        }
        void operator()() const {
            for (const auto& fn : calls_) fn();
        }
        explicit operator bool() const { return !calls_.empty(); }
        void Clear() { calls_.clear(); }

      private:
        std::vector<std::function<void()>> calls_;
    };
    enum class kStatus : int32_t { None = 0, Loading = 1, DidLoad = 2 };

    static constexpr const char* kConfigNameKey = "config_name";
    static constexpr const char* kDefaultConfigName = "def";
    static constexpr const char* kDevelopmentConfigName = "dev";
    static constexpr float kWaitLimitSeconds = 5.0f;

    // Run once when the wait ends, then cleared; add to it before Setup.
    Delegate DelegateDidLoad;

    // Starts the wait; only the first call has an effect.
    void Setup();
    // "dev" in a development build; otherwise the remote "config_name", "def" when there is none
    // or when it is not a plain name (letters, digits, '.', '_', '-').
    std::string GetConfigName();

    // Whether the continuation has run.
    bool DidLoaded() const { return didLoaded_; }
    bool Loaded() const { return _status == kStatus::DidLoad; }
    bool Loading() const { return _status == kStatus::Loading; }

  protected:
    // Replaces the base's: stops listening to the SDK, and leaves the type's quitting mark clear.
    void OnDestroy() override;

  private:
    Engine::Task<> CheckReady();
    void Completed();
    void FailedFetched();
    void Finish();

    std::string GetString(const std::string& key, const std::string& def);
    int GetInt(const std::string& key, int def);
    bool GetBool(const std::string& key, bool def);

    bool didLoaded_ = false;
    kStatus _status = kStatus::None;
    Engine::Subscription updated_;
};

}  // namespace Marrowby::Service
