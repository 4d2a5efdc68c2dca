// The local ad-mediation SDK's formats on screen, for a game in a window: the views follow their
// visibility, and a full-screen format waits for the player's press on its close control.
#include "sdk/ad_mediation/LocalAdMediation.h"
#include "sdk/ad_mediation/LocalAdScreen.h"

namespace Sdk {

LocalAdMediation::~LocalAdMediation() = default;

void LocalAdMediation::ShowOnScreen(Engine::World& world) {
    screen_ = std::make_unique<LocalAdScreen>(world);
    for (AdFormat format : {AdFormat::Banner, AdFormat::MRec}) ShowViewOnScreen(format);
}

void LocalAdMediation::ShowViewOnScreen(AdFormat format) {
    if (!screen_) return;
    bool visible = false;
    for (const auto& [key, unit] : units_)
        if (key.first == format && unit.visible) visible = true;
    screen_->SetView(format, visible);
}

void LocalAdMediation::ShowFullScreen(AdFormat format, const std::string& adUnitId,
                                      bool rewardAfter) {
    const AdFormatScript& s = formatScript(format);
    screen_->ShowFullScreen(format, s.networkName, s.timeOnScreen);
    shownAt_ = gameTime_();
    At(s.timeOnScreen, [this, format, adUnitId, rewardAfter] {
        if (!screen_) return;
        screen_->OfferClose([this, format, adUnitId, rewardAfter] {
            // Handlers run from Update, never inside the press.
            Close(format, adUnitId, rewardAfter, 0.0);
        });
    });
}

void LocalAdMediation::ShowTimeOnScreen() {
    if (screen_ && screen_->showingFullScreen() && !screen_->closeOffered())
        screen_->ShowElapsed(gameTime_() - shownAt_);
}

}  // namespace Sdk
