#pragma once
// The platform services the game asks for, for real: the link sink, opening in the browser what
// the engine's link policy lets through; the clipboard written to the system's; the system
// language from the desktop's locale.
#include <functional>
#include <string>

#include "engine/platform/Platform.h"

namespace Engine {
class World;
}

namespace Desktop {

class DesktopPlatform : public Engine::LinkSink {
  public:
    using Opener = std::function<bool(const std::string& url)>;

    // Takes the world's links from now on; `open` opens one (default: the browser, through SDL);
    // tests pass their own.
    explicit DesktopPlatform(Engine::World& world, Opener open = {});
    ~DesktopPlatform() override;
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    bool Open(const std::string& url) override { return open_(url); }
    // After each frame: copies a new clipboard text to the system's.
    void AfterFrame();
    // The engine's name for the desktop's language ("English", "Japanese"...): the first of the
    // user's preferred locales, else LANG.
    static std::string SystemLanguage();

  private:
    Engine::World& world_;
    Opener open_;
    std::string clipboard_;
};

}  // namespace Desktop
