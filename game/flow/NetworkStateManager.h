#pragma once
// The one owner of the offline dialog. Shows it with an action to run once the device is back
// online, and closes it only when the player presses its button while the network is reachable.
// After start-up it also checks reachability once a second and shows the dialog by itself.
#include <functional>

#include "engine/reactive/Subject.h"
#include "game/foundation/Singleton.h"

namespace Marrowby::UI {
class OfflineUIPresenter;
}

class NetworkStateManager : public Singleton<NetworkStateManager> {
  public:
    NetworkStateManager() { SetUpdates(Engine::Updates::Update); }
    // Seconds of game time between two reachability checks of the watch.
    static constexpr float kMonitoringInterval = 1.0f;

    // Shows the dialog with `callback` to run when it closes; ignored (callback dropped) while the
    // dialog is already up.
    void Show(std::function<void()> callback);
    // Switches the once-a-second watch on and restarts its timer; nothing switches it off.
    void StartMonitoring();
    // True when the platform reports no network reachability (no request is sent).
    bool IsOffline() const;

    bool isShown() const { return _isShown; }
    bool isMonitoring() const { return _isMonitoring; }
    void BindFields(Engine::FieldReader& r) override;

  protected:
    void Awake() override;
    void Update() override;

  private:
    void OnClosePressed();

    Engine::Ref<Marrowby::UI::OfflineUIPresenter> _presenter;
    bool _isMonitoring = false;
    bool _isShown = false;
    std::function<void()> _callback;
    float _monitoringTime = 0.0f;
};
