#pragma once
// The settings pop-up's two switches, built alike: the toggle on the presenter's own object shows
// a stored flag, its first child is the off look, and each value the toggle takes (its current
// one first, when the presenter starts) is stored at once. The sound switch then clicks, so
// turning sound off is silent and turning it on is heard.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"

namespace Marrowby::UI {

class SettingTogglePresenter : public Engine::Component {
  protected:
    void Awake() override;
    void Start() override;

    virtual bool ReadFlag() const = 0;
    virtual void WriteFlag(bool on) const = 0;
    virtual void AfterStore() const {}

  private:
    void OnValue(bool isOn);

    Engine::Ref<Engine::Toggle> _toggle;
    Engine::Ref<Engine::GameObject> _offStateObj;
};

class SoundTogglePresenter : public SettingTogglePresenter {
  protected:
    bool ReadFlag() const override;
    void WriteFlag(bool on) const override;
    void AfterStore() const override;
};

class VibrationTogglePresenter : public SettingTogglePresenter {
  protected:
    bool ReadFlag() const override;
    void WriteFlag(bool on) const override;
};

}  // namespace Marrowby::UI
