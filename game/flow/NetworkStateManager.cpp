/*
 * Keeps one pending action behind the offline dialog. Show stores the action and raises the
 * dialog, and OnClosePressed runs it once the network is reachable. Update feeds the same path
 * with an empty action after StartMonitoring. The shown flag ties them together: while it is set,
 * new requests are dropped and the watch pauses.
 */
#include "game/flow/NetworkStateManager.h"

#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "game/screens/OfflineUIPresenter.h"

ENGINE_REGISTER_COMPONENT(NetworkStateManager, "NetworkStateManager");

void NetworkStateManager::BindFields(Engine::FieldReader& r) {
    r("_presenter", _presenter);
    // Without a dialog the watch would count it as shown for good and never retry.
    if (!_presenter) r.FailField("_presenter", "the offline dialog must be set");
}

void NetworkStateManager::Awake() {
    Singleton<NetworkStateManager>::Awake();
    Marrowby::UI::OfflineUIPresenter* presenter = _presenter.get();
    if (!presenter) {
        world().log().Error("NetworkStateManager: no offline dialog (_presenter) set");
        return;
    }
    Engine::Ref<NetworkStateManager> self(this);
    presenter->ObservableOnClose().Subscribe(this, [self](const Engine::Unit&) {
        if (self) self->OnClosePressed();
    });
    presenter->Hide();
}

void NetworkStateManager::Show(std::function<void()> callback) {
    if (_isShown) return;
    _callback = std::move(callback);
    _isShown = true;
    if (Marrowby::UI::OfflineUIPresenter* presenter = _presenter.get()) presenter->Show();
}

void NetworkStateManager::StartMonitoring() {
    _isMonitoring = true;
    _monitoringTime = 0.0f;
}

bool NetworkStateManager::IsOffline() const {
    return world().platform().reachability == Engine::NetworkReachability::NotReachable;
}

void NetworkStateManager::OnClosePressed() {
    // A press while still offline changes nothing: the dialog stays up and the action stays stored
    // for the next press.
    if (IsOffline()) return;
    if (Marrowby::UI::OfflineUIPresenter* presenter = _presenter.get()) presenter->Hide();
    // Cleared before the call, so the callback may show the dialog again.
    std::function<void()> taken = std::move(_callback);
    _isShown = false;
    _callback = nullptr;
    if (taken) taken();
}

void NetworkStateManager::Update() {
    if (!_isMonitoring || _isShown) return;
    _monitoringTime += world().deltaTime();
    // The timer restarts from zero and drops the excess. With frames of 0.4 s it reaches 0.4, 0.8
    // and 1.2, so the check falls on the third frame.
    if (_monitoringTime > kMonitoringInterval) {
        _monitoringTime = 0.0f;
        if (IsOffline()) Show([] {});
    }
}
