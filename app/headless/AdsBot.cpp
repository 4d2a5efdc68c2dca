/*
 * Plays the advertising part of a run through flags shared by event handlers and two per-frame
 * calls. The handlers, hooked up once the ad manager and the game manager both exist, record
 * rewards, closes and the win. The call before a frame sends at most one touch, dealing with what
 * covers the stage first and the lens button last; the call after it looks for the ring, the
 * result panel and the next stage. A lens press thus spans frames: it can mark an advertisement as
 * pending, a handler clears the mark, and the ring's appearance settles what the press brought.
 */
#include "app/headless/AdsBot.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdManager.h"
#include "game/data/SaveDataUtil.h"
#include "game/flow/GameManager.h"
#include "game/screens/AdPopupUIPresenter.h"
#include "game/screens/MagnifyLensButtonPresenter.h"
#include "game/screens/MagnifyLensPresentPopUpPresenter.h"
#include "game/screens/NoFillAdsDialogPresenter.h"
#include "game/screens/ResultUIPresenter.h"
#include "game/stage/GameProgressNotifyService.h"
#include "game/stage/StageDataHolder.h"
#include "sdk/common/Services.h"

using Marrowby::Manager::AdManager;

namespace {

// At a full 1/60 s a frame, 12 frames give the game 0.2 s to react before the next touch.
constexpr int kFramesBetweenTouches = 12;
// Ends the lens presses of a course in which no rewarded advertisement brings up a ring, for
// instance when each one fails to display.
constexpr int kMaxLensPresses = 6;

}  // namespace

AdsBot::AdsBot(Engine::World& world, Sdk::Services& sdk, Sdk::AdMediationScript script, Say say)
    : world_(world), sdk_(sdk), say_(std::move(say)) {
    sdk_.ScriptAdMediation(std::move(script));
}

// Runs at the top of BeforeFrame but subscribes once: until both managers exist it returns with
// listening_ unset and tries again on the next frame. Subscribing twice would print each event
// twice.
void AdsBot::Listen() {
    AdManager* ads = AdManager::Existing();
    if (listening_ || !ads || !world_.FindFirstObjectByType<GameManager>()) return;
    listening_ = true;
    auto note = [this](const std::string& what) {
        return [this, what](const VantorLib::AdAnalyticsEventArg& a) {
            say_("ad: " + what + " (" + a.NetworkName() + ")");
        };
    };
    subs_.push_back(ads->ObservableOnShowInterstitial().Subscribe(note("interstitial shown")));
    subs_.push_back(
        ads->ObservableOnEarnRewarded().Subscribe([this](const VantorLib::AdAnalyticsEventArg& a) {
            // The pending mark tells the two orders apart: it is set at the press and cleared when
            // the advertisement closes or fails, so a reward that finds it set came before the
            // close.
            if (adPending_) {
                earnedBeforeClose_ = true;
                say_("ad: reward earned (" + a.NetworkName() + ")");
                return;
            }
            lateReward_ = true;
            say_("ad: reward earned after the close (" + a.NetworkName() +
                 "); it pays for the next rewarded advertisement");
        }));
    // Say the first advertisement closes unpaid and its reward then sets lateReward_. If the
    // second closes before its own reward, it is reported as paid by the first one's; both flags
    // are cleared here, so the second's reward, when it comes, counts for a third.
    subs_.push_back(
        ads->ObservableOnShowRewarded().Subscribe([this](const VantorLib::AdAnalyticsEventArg& a) {
            // The game pays a close with any reward it holds, this ad's or an earlier one's.
            const char* paid = earnedBeforeClose_ ? "after its reward"
                               : lateReward_ ? "before its reward: the earlier advertisement's "
                                               "late reward pays for this one"
                                             : "before its reward: nothing paid yet";
            say_("ad: rewarded closed " + std::string(paid) + " (" + a.NetworkName() + ")");
            earnedBeforeClose_ = lateReward_ = false;
            rewardedSeen_ = true;
            adPending_ = false;
        }));
    // The pending mark has to go on a failure as well as on a close; left set, it would hold back
    // later lens presses in BeforeFrame.
    sdk_.adMediation().AddDisplayFailedHandler(
        Sdk::AdFormat::Rewarded,
        [this](const std::string&, const Sdk::AdError&, const Sdk::AdInfo&) {
            adPending_ = false;
            say_("ad: rewarded failed to display; no lens for that press");
        });
    ads->delegateDidCloseInterstitial.Add(ads, [this](bool closed) {
        say_(closed ? "ad: interstitial closed" : "ad: interstitial failed to display");
    });
    // ringShown_ blocks the next lens press while the ring is up; the end of the selection
    // releases it.
    subs_.push_back(Marrowby::Service::GameProgressNotifyService::Instance()
                        ->ObservableOnUnselectedItem()
                        .Subscribe([this](const Engine::Unit&) { ringShown_ = false; }));
    subs_.push_back(world_.FindFirstObjectByType<GameManager>()->OnWin().Subscribe(
        [this](const Engine::Unit&) { winSeen_ = true; }));
}

// Answers whether a touch went in: a null widget, one without a RectTransform or one inactive in
// the hierarchy gets none. The callers that count or latch a press do so only on true.
bool AdsBot::Touch(Engine::GameObject* widget, const std::string& why) {
    auto* rect = widget ? widget->GetComponent<Engine::RectTransform>() : nullptr;
    if (!rect || !widget->activeInHierarchy()) return false;
    const glm::vec2 at = rect->screenPosition();
    char where[64];
    std::snprintf(where, sizeof where, " at (%.0f, %.0f)", at.x, at.y);
    say_("touch: " + why + where);
    auto& input = Engine::Input::Of(world_);
    // From the starting value 7 the finger ids run 8, 9, 7, 8 and so on, so two touches in a row
    // do not share an id.
    const int finger = finger_++ % 3 + 7;
    input.Inject(finger, Engine::TouchPhase::Began, at);
    input.Inject(finger, Engine::TouchPhase::Ended, at);
    nextTouchFrame_ = world_.frameCount() + kFramesBetweenTouches;
    return true;
}

void AdsBot::BeforeFrame() {
    Listen();
    if (done_ || world_.frameCount() < nextTouchFrame_) return;
    // A no-fill dialog is closed at once: it covers the stage.
    if (auto* dialog = world_.FindFirstObjectByType<Marrowby::UI::NoFillAdsDialogPresenter>()) {
        say_("no-fill dialog: no advertisement is available");
        noFill_ = true;
        adPending_ = false;
        Touch(dialog->gameObject().FindChild("OK"), "OK on the no-fill dialog");
        return;
    }
    // The pop-ups a player passes with their one button: before an interstitial (when the tuning
    // asks for one at every pair) and the free lens (when it comes at once).
    if (auto* popup = world_.FindFirstObjectByType<Marrowby::UI::AdPopupUIPresenter>()) {
        Touch(popup->gameObject().FindChild("Continue"), "continue on the advertisement pop-up");
        return;
    }
    if (auto* popup =
            world_.FindFirstObjectByType<Marrowby::UI::MagnifyLensPresentPopUpPresenter>()) {
        Touch(popup->gameObject().FindChild("Take"), "take the free lens");
        return;
    }
    if (auto* panel = world_.FindFirstObjectByType<Marrowby::UI::ResultUIPresenter>()) {
        // Holds the press until the running tweens have ended, and lets it go in once. While the
        // panel is up the lens is not tried either.
        if (nextPressed_ || world_.tweens().activeCount() > 0) return;
        if (Touch(&panel->button()->gameObject(), "next on the result panel")) {
            nextPressed_ = true;
            // AfterFrame compares against these two: a different record keeper means a stage has
            // loaded, and the same scene name means it is the won stage again.
            auto* holder = world_.FindFirstObjectByType<Marrowby::Game::StageDataHolder>();
            stageAtNext_ = holder;
            wonStage_ = holder ? holder->gameObject().scene()->name() : "";
        }
        return;
    }
    GameManager* gm = world_.FindFirstObjectByType<GameManager>();
    auto* lens = world_.FindFirstObjectByType<Marrowby::UI::MagnifyLensButtonPresenter>();
    // Done once a rewarded advertisement paid for a ring, or none could (the no-fill dialog).
    if (rewardedRing_ || noFill_ || lensPresses_ >= kMaxLensPresses) return;
    if (!gm || gm->State() != GameManager::GameState::Play || !lens) return;
    Engine::GameObject* button = lens->gameObject().FindChild("Button");
    if (!button || !button->activeInHierarchy() || ringShown_) return;
    const int owned = SaveDataUtil::GetHasMagnifyLensCount();
    // Give the rewarded advertisement its load first; without a fill, press all the same.
    AdManager* ads = AdManager::Existing();
    if (firstLensAt_ < 0) firstLensAt_ = world_.time();
    // Wait for a rewarded advertisement that loads; one that never has may show the dialog.
    const bool unready = ads && !ads->CanShowRewarded();
    // If this is first reached at 20.0 s with no lens owned and no advertisement ready, the press
    // is held until 23.0 s. Once a rewarded advertisement has closed there is no such limit, and
    // the press waits until the next one is ready.
    if (owned <= 0 && unready && (rewardedSeen_ || world_.time() < firstLensAt_ + 3.0)) return;
    if (adPending_) return;
    // Kept after the touch: AfterFrame reads it when the ring appears, to tell a ring from an
    // advertisement from one that used an owned lens.
    adPress_ = owned <= 0;
    adPending_ = adPress_;
    if (Touch(button, adPress_ ? "the lens (none owned: a rewarded advertisement)"
                               : "the lens (" + std::to_string(owned) + " owned)"))
        ++lensPresses_;
}

void AdsBot::AfterFrame() {
    if (auto* lens = world_.FindFirstObjectByType<Marrowby::UI::MagnifyLensButtonPresenter>()) {
        Engine::GameObject* partner = lens->trackedItem();
        Engine::GameObject* ring = nullptr;
        // The scene check keeps out a HUD that belongs to another loaded scene.
        for (Engine::GameObject* root : world_.FindAllRoots())
            if (root->name() == "HUD" && root->scene() == lens->gameObject().scene())
                ring = root->FindChild("LensCircle");
        if (!ringShown_ && partner && ring && ring->activeInHierarchy()) {
            ringShown_ = true;
            rewardedRing_ = rewardedRing_ || adPress_;
            say_("lens: ring over " + partner->name() + "; lenses owned " +
                 std::to_string(SaveDataUtil::GetHasMagnifyLensCount()));
        }
    }
    if (!panelSeen_)
        if (auto* panel = world_.FindFirstObjectByType<Marrowby::UI::ResultUIPresenter>()) {
            panelSeen_ = true;
            Engine::GameObject* icon = panel->gameObject().FindChild("Icon");
            say_("result panel: next stage icon " +
                 (icon ? icon->GetComponent<Engine::Image>()->sprite : std::string("?")));
        }
    if (nextPressed_ && !done_) {
        auto* holder = world_.FindFirstObjectByType<Marrowby::Game::StageDataHolder>();
        // During the change of stage there may be no keeper yet, or still the old one; neither
        // ends the course. Setting done_ stops further touches and lets RunHeadless leave its
        // loop.
        if (holder && !(stageAtNext_ == holder)) {
            done_ = true;
            const std::string& name = holder->gameObject().scene()->name();
            // With every stage cleared the game plays the last one again.
            say_("next stage loaded: " + name +
                 (name == wonStage_ ? " again: it was the last stage, so it is played again" : ""));
        }
    }
}
