#pragma once
// Drives the launch scene in the headless run: points the tracking request at the local server,
// feeds the launch URL to the native bridge, answers the consent dialog with a touch on one of its
// buttons, and reports the launch (the URL parameter applied, never its text).
#include <functional>
#include <memory>
#include <string>

#include "sdk/common/Services.h"

namespace Engine {
class World;
}

namespace Zu::Kesh {
class LaunchSettings;
}

struct LaunchBotOptions {
    std::string consent = "agree";  // the dialog button to touch: agree or disagree
    std::string launchUrl;          // the launch URL's parameter text
    std::string trackingRoot;       // e.g. "http://127.0.0.1:8080"; empty keeps the setting
};

class LaunchBot {
  public:
    using Say = std::function<void(const std::string&)>;
    LaunchBot(Engine::World& world, Sdk::Services& sdk, LaunchBotOptions options, Say say);
    ~LaunchBot();

    // Called before each frame: touches the dialog's button once it is up.
    void BeforeFrame();
    // Whether the launch has handed over to the main scene.
    bool done() const { return done_; }

  private:
    void Heard(const std::string& line);

    Engine::World& world_;
    LaunchBotOptions options_;
    Say say_;
    std::shared_ptr<Zu::Kesh::LaunchSettings> settings_;
    std::function<void(const Engine::LogLine&)> previousSink_;
    Engine::Subscription loaded_;
    bool dialogSeen_ = false;
    bool pressed_ = false;
    bool outcomeSaid_ = false;
    bool urlSettled_ = false;  // this launch's URL answered the question
    bool done_ = false;
};
