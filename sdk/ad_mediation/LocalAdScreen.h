#pragma once
// What the local ad-mediation stand-in puts on screen when the game runs in a window: the banner
// strip (or medium rectangle) at the bottom centre, and the full-screen interstitial or rewarded
// advertisement with a bar that fills over its time on screen, then a close control. They are
// widgets of the world on a canvas above every other, kept across scene loads, so the renderer
// draws them and the event system takes their touches like any other widget.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "sdk/ad_mediation/AdMediation.h"

namespace Sdk {

class LocalAdScreen {
  public:
    static constexpr const char* kCloseName = "AdClose";  // the close control's object

    explicit LocalAdScreen(Engine::World& world) : world_(world) {}
    // Removes what it shows.
    ~LocalAdScreen();
    LocalAdScreen(const LocalAdScreen&) = delete;
    LocalAdScreen& operator=(const LocalAdScreen&) = delete;

    // Shows or removes the view of a banner or medium rectangle.
    void SetView(AdFormat format, bool visible);
    // Covers the screen with a full-screen format of `network`, on screen for `seconds`.
    void ShowFullScreen(AdFormat format, const std::string& network, double seconds);
    // Fills the time bar: `elapsed` seconds of the full-screen format's time on screen.
    void ShowElapsed(double elapsed);
    // Shows the close control; its first press calls `onClose` (once).
    void OfferClose(std::function<void()> onClose);
    // Removes the full-screen format.
    void HideFullScreen();
    // Whether a full-screen format covers the screen, and whether its close control shows.
    bool showingFullScreen() const { return static_cast<bool>(fullScreen_); }
    bool closeOffered() const;

  private:
    Engine::GameObject* Canvas(const std::string& name);
    void Remove(Engine::Ref<Engine::GameObject>& o);

    Engine::World& world_;
    Engine::Ref<Engine::GameObject> banner_, mrec_, fullScreen_;
    Engine::Ref<Engine::GameObject> close_;
    Engine::Ref<Engine::Image> bar_;
    double seconds_ = 0;
    std::function<void()> onClose_;
};

}  // namespace Sdk
