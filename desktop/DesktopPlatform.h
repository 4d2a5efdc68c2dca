#pragma once
// The platform services the game asks for, for real: links opened in the browser (http and https
// only), the clipboard written to the system's, the system language from the desktop's locale.
#include <functional>
#include <string>

namespace Engine {
class World;
}

namespace Desktop {

class DesktopPlatform {
  public:
    using Opener = std::function<bool(const std::string& url)>;

    // `open` opens a link (default: the browser, through SDL); tests pass their own.
    explicit DesktopPlatform(Engine::World& world, Opener open = {});

    // After each frame: opens the links the game asked for since the last call, refusing with one
    // log line each any that is not a plain http or https address, and copies a new clipboard
    // text to the system's.
    void AfterFrame();
    // Whether a link may go to the browser: http:// or https:// with a host, no spaces or
    // control characters.
    static bool Openable(const std::string& url);
    // The engine's name for the desktop's language ("English", "Japanese"...): the first of the
    // user's preferred locales, else LANG.
    static std::string SystemLanguage();

  private:
    Engine::World& world_;
    Opener open_;
    size_t urlsSeen_ = 0;
    std::string clipboard_;
};

}  // namespace Desktop
