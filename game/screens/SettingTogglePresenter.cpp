/*
 * Ties a toggle to a stored flag: the base class runs the sequence and each subclass supplies the
 * flag. Awake loads the flag into the toggle and the off look, then Start subscribes, and from
 * there each value passes through OnValue to WriteFlag, the off look and AfterStore.
 */
#include "game/screens/SettingTogglePresenter.h"

#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "game/data/SaveDataUtil.h"
#include "game/flow/SoundManager.h"

ENGINE_REGISTER_COMPONENT(Marrowby::UI::SoundTogglePresenter, "Marrowby.UI.SoundTogglePresenter");
ENGINE_REGISTER_COMPONENT(Marrowby::UI::VibrationTogglePresenter,
                          "Marrowby.UI.VibrationTogglePresenter");

namespace Marrowby::UI {

void SettingTogglePresenter::Awake() {
    _toggle = gameObject().GetComponent<Engine::Toggle>();
    // The off look is found by position, so another object placed first among the children would
    // be switched in its place. After the error line, whichever part was found is still set.
    const auto& children = gameObject().children();
    _offStateObj = children.empty() ? nullptr : children.front();
    if (!_toggle || !_offStateObj)
        world().log().Error("Setting switch on '" + gameObject().Path() +
                            "': needs a Toggle and a first child for its off look");
    const bool on = ReadFlag();
    // Done before Start subscribes, so the first value delivered there is normally the flag just
    // read, stored back unchanged.
    if (_toggle) _toggle->SetIsOn(on);
    if (_offStateObj) _offStateObj->SetActive(!on);
}

void SettingTogglePresenter::Start() {
    if (_toggle) _toggle->ValueStream().Subscribe(this, [this](bool isOn) { OnValue(isOn); });
}

void SettingTogglePresenter::OnValue(bool isOn) {
    WriteFlag(isOn);
    if (_offStateObj) _offStateObj->SetActive(!isOn);
    AfterStore();
}

bool SoundTogglePresenter::ReadFlag() const { return SaveDataUtil::IsSoundOn(); }
void SoundTogglePresenter::WriteFlag(bool on) const { SaveDataUtil::SetIsSoundOn(on); }
void SoundTogglePresenter::AfterStore() const {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySeOnce(SoundManager::AudioType::Click);
}

// There is no AfterStore override here, so this switch adds no click.
bool VibrationTogglePresenter::ReadFlag() const { return SaveDataUtil::IsVibrationOn(); }
void VibrationTogglePresenter::WriteFlag(bool on) const { SaveDataUtil::SetIsVibrationOn(on); }

}  // namespace Marrowby::UI
