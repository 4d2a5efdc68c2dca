/*
 * Joins the subclass's parts into a launch: Initialize collects the adapters and the tracking
 * prompt from the virtual getters, builds the consent flow and a Launcher around them, and starts
 * it. The defaults give no adapters and a prompt that completes with false.
 */
#include "game/launch/LauncherBase.h"

#include "engine/scene/FieldReader.h"
#include "game/launch/Launcher.h"
#include "game/launch/PrivacyTrackingConsent.h"

namespace Zu::ZuL {

void LauncherBase::BindFields(Engine::FieldReader& r) {
    r("_developerInfo", _developerInfo);
    r("_consentDialogPrefab", _consentDialogPrefab);
}

Engine::Task<bool> LauncherBase::DummyAtt::ShowAtt() { co_return false; }

std::shared_ptr<ATT::IAtt> LauncherBase::GetAtt() { return std::make_shared<DummyAtt>(); }

std::vector<std::shared_ptr<Kesh::IPrivacyTrackingTool>> LauncherBase::GetPrivacyTrackingTools() {
    return {};
}

void LauncherBase::Initialize() {
    auto tools = GetPrivacyTrackingTools();
    auto consent =
        PrivacyTrackingConsent::Create(std::move(tools), _developerInfo, _consentDialogPrefab);
    auto att = GetAtt();
    auto launcher = std::make_shared<Launcher>(std::move(att), std::move(consent));
    // The callback holds the launcher for the sequence's life, and this component only by handle.
    Engine::Ref<LauncherBase> self = this;
    // The launcher does not store this callback, only the running sequence does, so the two do not
    // keep each other alive after it ends.
    launcher->Initialize([self, launcher]() mutable {
        if (self && !self->initialized_) {
            // Set before the call, so a second completion, even one caused from inside
            // OnInitialized, does nothing.
            self->initialized_ = true;
            self->OnInitialized();
        }
    });
}

}  // namespace Zu::ZuL
