/*
 * Keeps the consent answer and its settled flag in the current world's preference store. The
 * public methods go through Read and Write, which cope with there being no world, and SettleAnswer
 * joins both writes in one batch.
 */
#include "game/launch/PrivacyTrackingConsentPrefs.h"

#include "engine/core/World.h"
#include "engine/storage/PreferenceStore.h"

namespace Zu::Kesh {
namespace {

int Read(const char* key, int def) {
    // Without a world the caller's default is the answer, so tracking reads as approved and the
    // question as open.
    Engine::World* world = Engine::World::Current();
    return world ? world->prefs().GetInt(key, def) : def;
}

void Write(const char* key, int value) {
    Engine::World* world = Engine::World::Current();
    if (!world) return;
    world->prefs().SetInt(key, value);
    world->prefs().Save();
}

}  // namespace

bool PrivacyTrackingConsentPrefs::TrackingApproved() {
    return Read(TrackingApprovedPlayerPrefsKey, 1) == 1;
}

void PrivacyTrackingConsentPrefs::ApproveTracking() { Write(TrackingApprovedPlayerPrefsKey, 1); }

void PrivacyTrackingConsentPrefs::DisapproveTracking() { Write(TrackingApprovedPlayerPrefsKey, 0); }

bool PrivacyTrackingConsentPrefs::ConsentDialogShown() {
    return Read(ConsentDialogShownPlayerPrefsKey, 0) == 1;
}

void PrivacyTrackingConsentPrefs::ActivateConsentDialogShown() {
    Write(ConsentDialogShownPlayerPrefsKey, 1);
}

void PrivacyTrackingConsentPrefs::SettleAnswer(bool approved) {
    auto writes = [approved] {
        if (approved)
            ApproveTracking();
        else
            DisapproveTracking();
        // The flag is written after the answer, so even outside a batch it would not precede the
        // answer it vouches for.
        ActivateConsentDialogShown();
    };
    Engine::World* world = Engine::World::Current();
    if (world)
        world->prefs().Batch(writes);
    else
        writes();
}

}  // namespace Zu::Kesh
