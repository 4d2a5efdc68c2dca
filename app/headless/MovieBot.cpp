/*
 * Runs a fixed course through the movie build as a chain of steps. BeforeFrame calls the handler
 * for step_; a handler returns without effect until the game has reached the state it waits for,
 * then reports, injects its touch and sets the next step. settleFrom_ and nextFrame_ hold the
 * course back so that the game can act on a touch before its result is read. InStage fills plan_,
 * Playing works through it, and pairs_, raised by the game's own match events, tells Leaving when
 * both pairs are recorded.
 */
#include "app/headless/MovieBot.h"

#include <filesystem>
#include <map>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/creative/PickUpHandlerForCreative.h"
#include "game/creative/PlayUIForCreative.h"
#include "game/creative/StageBtnForCreative.h"
#include "game/creative/StageListForCreative.h"
#include "game/data/GameSettings.h"
#include "game/data/SaveDataUtil.h"
#include "game/data/SaveReadWriter.h"
#include "game/flow/GameManager.h"
#include "game/foundation/DynamicResolution.h"
#include "game/foundation/TransformExtension.h"
#include "game/launch/PrivacyTrackingConsentPrefs.h"
#include "game/stage/GameProgressNotifyService.h"
#include "game/stage/StageDataHolder.h"
#include "game/stage/TargetItem.h"

using Marrowby::ForCreative::StageBtnForCreative;
using Marrowby::ForCreative::StageListForCreative;
using Marrowby::Game::TargetItem;
using State = GameManager::GameState;

namespace {
constexpr int kSettleFrames = 10;
constexpr int kFramesBetweenTouches = 30;  // longer than a pair's 0.4 s

// With no manager this answers Play, so a wait for StageList stays shut, while a wait for Play is
// decided by its other conditions.
State CurrentState() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->State() : State::Play;
}

// Takes the middle of the widget's screen rectangle: x 100, y 200, width 80, height 40 gives (140,
// 220). Without a RectTransform the result is (0, 0), not an error.
glm::vec2 CentreOf(Engine::Component& widget) {
    auto* rect = widget.gameObject().GetComponent<Engine::RectTransform>();
    if (!rect) return {0, 0};
    Engine::Rect r = rect->screenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// Every preference key the game writes (the consent keys too), the per-stage ones for the listed
// stages.
std::vector<std::string> KnownKeys(int stages) {
    // A key that the game starts to write has to be added here too, or Reset cannot report it as
    // left over.
    std::vector<std::string> keys = {
        SaveDataUtil::FirstDownloadVerNum,
        SaveDataUtil::IsTapTutorialDoneStr,
        SaveDataUtil::IsRotateModeTutorialDoneStr,
        SaveDataUtil::IsLensTutorialDoneStr,
        SaveDataUtil::IsCompassTutorialDoneStr,
        SaveDataUtil::LastStageIndexStr,
        SaveDataUtil::ShowInterstitialCount,
        SaveDataUtil::IsSoundOnStr,
        SaveDataUtil::IsVibrationOnStr,
        SaveDataUtil::HasMagnifyLensCount,
        SaveDataUtil::MagnifyLensPresentCount,
        Zu::Kesh::PrivacyTrackingConsentPrefs::TrackingApprovedPlayerPrefsKey,
        Zu::Kesh::PrivacyTrackingConsentPrefs::ConsentDialogShownPlayerPrefsKey};
    // The zero-based stage index follows the prefix directly. Three stages add six keys, for
    // indexes 0 to 2.
    for (int i = 0; i < stages; ++i)
        for (const char* prefix :
             {SaveDataUtil::StageClearStatusStr, SaveDataUtil::StageProgressStr})
            keys.push_back(prefix + std::to_string(i));
    return keys;
}
}  // namespace

// The notify service has to exist by now: pairs_ rises through this subscription alone, and
// Leaving holds until it reaches two.
MovieBot::MovieBot(Engine::World& world, Say say) : world_(world), say_(std::move(say)) {
    if (auto* hub = Marrowby::Service::GameProgressNotifyService::Instance())
        pairSub_ = hub->ObservableOnItemMatched().Subscribe(
            [this](const Marrowby::Service::GameProgressNotifyService::NotifyItemMatchedParam&) {
                ++pairs_;
            });
}

// Failed counts as done() but not as succeeded(), so a caller that polls done() stops and can
// still tell how the course ended.
void MovieBot::Fail(const std::string& why) {
    say_("movie bot: " + why);
    step_ = Step::Failed;
}

// Starts counting on its first call and answers true once ten frames have passed: first called at
// frame 100, it is false up to 109 and true at 110. It then clears the count, so the next step
// that waits starts afresh.
bool MovieBot::Settled() {
    if (settleFrom_ < 0) settleFrom_ = world_.frameCount();
    if (world_.frameCount() - settleFrom_ < kSettleFrames) return false;
    settleFrom_ = -1;
    return true;
}

void MovieBot::Tap(glm::vec2 at, const std::string& what) {
    char where[64];
    std::snprintf(where, sizeof where, " at (%.0f, %.0f)", at.x, at.y);
    say_("touch: tap " + what + where);
    Engine::Input& input = Engine::Input::Of(world_);
    // Ids run 0, 1, 2, 3 and round again, so two taps in the same frame count as two fingers.
    const int finger = fingerId_++ % 4;
    input.Inject(finger, Engine::TouchPhase::Began, at);
    input.Inject(finger, Engine::TouchPhase::Ended, at);
}

// Projects the centre of the item, not its origin, and drops the depth. Needs a main camera in the
// world.
glm::vec2 MovieBot::ScreenOf(TargetItem* item) {
    glm::vec3 p = Engine::Camera::Main(world_)->WorldToScreenPoint(
        TransformExtension::CalculateCenter(item->transform()));
    return {p.x, p.y};
}

void MovieBot::BeforeFrame() {
    if (done() || world_.frameCount() < nextFrame_) return;
    switch (step_) {
        case Step::AtList:
            return AtList();
        case Step::InStage:
            return InStage();
        case Step::Playing:
            return Playing();
        case Step::Leaving:
            return Leaving();
        case Step::BackAtList:
            return BackAtList();
        case Step::Reset:
            return Reset();
        case Step::Done:
        case Step::Failed:
            return;
    }
}

void MovieBot::AtList() {
    auto* list = world_.FindFirstObjectByType<StageListForCreative>();
    // Settled() stands last so that its count cannot begin before the list is there and the state
    // is right.
    if (!list || CurrentState() != State::StageList || !Settled()) return;
    std::string names;
    StageBtnForCreative* footage = nullptr;
    for (const auto& ref : list->buttons())
        if (StageBtnForCreative* b = ref.get()) {
            names += (names.empty() ? "" : ", ") + b->stageData().Name;
            if (b->stageData().Name == kFootageStage) footage = b;
        }
    say_("stage list: " + names + "; both tutorials done: " +
         (SaveDataUtil::IsTapTutorialDone() && SaveDataUtil::IsLensTutorialDone() ? "yes" : "no"));
    if (!footage) return Fail(std::string("no button for ") + kFootageStage);
    // Two fingers on the button: the second click comes while the first swap runs and must load
    // nothing more.
    Tap(CentreOf(*footage), std::string("stage button ") + kFootageStage);
    Tap(CentreOf(*footage), "it with a second finger at once");
    // The step changes in the same frame as the two taps, so the button is not pressed again while
    // the stage loads.
    step_ = Step::InStage;
}

void MovieBot::InStage() {
    Engine::Scene* stage = world_.scenes().GetSceneByName(kFootageStage);
    if (!stage || !world_.FindFirstObjectByType<Marrowby::Game::StageDataHolder>() ||
        CurrentState() != State::Play || !Settled())
        return;
    // Scenes are counted because a lookup by name would find one and hide a second copy. A count
    // of 1 means that the second press loaded nothing.
    int stageScenes = 0;
    for (int i = 0; i < world_.scenes().sceneCount(); ++i)
        if (world_.scenes().GetSceneAt(i)->name() == kFootageStage) ++stageScenes;
    const auto& settings = Marrowby::Data::GameSettings::LoadShared(world_);
    // The verdict on the second press rests on finding this exact wording in the log, so the two
    // texts must change together.
    say_("in " + std::string(kFootageStage) + " (loaded " + std::to_string(stageScenes) +
         " time; the second press " +
         (world_.log().Contains("ignored; a swap is under way") ? "was ignored" : "was not seen") +
         "), state Play, stage index " + std::to_string(settings->CurStageIndex));
    if (auto* pick =
            world_.FindFirstObjectByType<Marrowby::ForCreative::PickUpHandlerForCreative>())
        wrongPlace_ = pick->OnClickWrongPlace().Subscribe(
            [this](const Engine::Unit&) { say_("wrong-place click"); });
    // The map sorts by name, so the choice of names does not depend on the order in which the
    // world returns the items.
    std::map<std::string, std::vector<TargetItem*>> byName;
    for (TargetItem* item : world_.FindObjectsByType<TargetItem>())
        byName[item->Name()].push_back(item);
    for (auto& [name, items] : byName) {
        // Takes the first two items of a name and adds nothing once four are planned. A name with
        // three items still gives one pair, and partners always stand next to each other in plan_.
        if (items.size() < 2 || plan_.size() >= 4) continue;
        plan_.emplace_back(items[0]);
        plan_.emplace_back(items[1]);
    }
    if (plan_.size() < 4) return Fail("fewer than two pairs to play");
    say_(std::string("dynamic resolution ") +
         (DynamicResolution::IsEnabled() ? "on"
                                         : "off: no frame timers without a graphics processor"));
    say_("playing two pairs with the touch-down pick-up");
    step_ = Step::Playing;
}

void MovieBot::Playing() {
    // While a pair completes the state is Matched, so the next touch waits for that as well as for
    // nextFrame_.
    if (CurrentState() != State::Play) return;
    if (touches_ == 1) {
        // Between the two items of the first pair: empty space, a short still tap.
        Tap({30.0f, static_cast<float>(world_.platform().screenHeight) / 2}, "empty space");
        ++touches_;
        nextFrame_ = world_.frameCount() + kFramesBetweenTouches;
        return;
    }
    // The empty-space tap is counted in touches_ but has no place in plan_. So touches_ 0 gives
    // item 0, 1 is the empty tap above, and 2, 3 and 4 give items 1, 2 and 3.
    const size_t next = static_cast<size_t>(touches_ > 1 ? touches_ - 1 : touches_);
    if (next >= plan_.size()) {
        if (pairs_ < 2) return;
        step_ = Step::Leaving;
        return;
    }
    TargetItem* item = plan_[next].get();
    if (!item) return Fail("an item of the plan is gone");
    // Down now, up a few frames later: the pick comes with the touch-down.
    const glm::vec2 at = ScreenOf(item);
    Engine::Input& input = Engine::Input::Of(world_);
    const int finger = fingerId_++ % 4;
    say_("touch: down on " + item->gameObject().name());
    input.Inject(finger, Engine::TouchPhase::Began, at);
    // The lift repeats the finger id and the point of the touch-down, so it ends that same touch
    // without moving it. The callback reaches world_ through this, so the bot must still exist
    // when the timer fires.
    world_.scheduler().Timer(0.1, [this, finger, at] {
        Engine::Input::Of(world_).Inject(finger, Engine::TouchPhase::Ended, at);
    });
    ++touches_;
    nextFrame_ = world_.frameCount() + kFramesBetweenTouches;
    // The last partner completes the second pair: try to leave while it does.
    if (next + 1 == plan_.size()) {
        // Replaces the pause of 30 frames set just above. At 60 frames a second that is half a
        // second, longer than the 0.4 s of a pair, and Leaving would come too late to see Matched.
        nextFrame_ = world_.frameCount() + 3;
        step_ = Step::Leaving;
    }
}

void MovieBot::Leaving() {
    auto* back = world_.FindFirstObjectByType<Marrowby::ForCreative::PlayUIForCreative>();
    if (!back || !back->backButton()) return Fail("no back button in the stage");
    if (CurrentState() == State::Matched) {
        // This branch can run on many frames while the pair completes; the flag keeps it to one
        // press.
        if (!backDuringPair_) Tap(CentreOf(*back->backButton()), "back while the pair completes");
        backDuringPair_ = true;
        return;
    }
    // The state alone is not enough: it can still be Play before the last pick has taken effect,
    // when the second pair is not yet counted.
    if (pairs_ < 2 || CurrentState() != State::Play) return;
    if (backDuringPair_)
        say_(world_.log().Contains("back ignored while a pair completes")
                 ? "that back press was ignored: the pair was recorded first"
                 : "that back press was not ignored");
    Tap(CentreOf(*back->backButton()), "back");
    step_ = Step::BackAtList;
}

void MovieBot::BackAtList() {
    auto* list = world_.FindFirstObjectByType<StageListForCreative>();
    if (!list || CurrentState() != State::StageList || !Settled()) return;
    wrongPlace_.Dispose();
    say_(std::string("back at the stage list, state StageList; ") + kFootageStage +
         (world_.scenes().GetSceneByName(kFootageStage) ? " still loaded" : " unloaded"));
    // Notes which files exist before the reset, so that a stage never saved is not reported as
    // deleted afterwards.
    saveFilesBefore_.clear();
    for (const auto& entry : list->stages()) {
        const std::string file =
            Marrowby::Data::SaveReadWriter::SaveFolder() + "/" + entry.Name + ".json";
        if (std::filesystem::exists(file)) saveFilesBefore_.push_back(entry.Name + ".json");
    }
    std::string files;
    for (const auto& f : saveFilesBefore_) files += " " + f;
    say_("save files before the reset:" + (files.empty() ? std::string(" none") : files));
    auto* reset = world_.FindObjectByName("Reset");
    auto* button = reset ? reset->GetComponent<Engine::Button>() : nullptr;
    if (!button) return Fail("no reset button");
    Tap(CentreOf(*button), "reset");
    // Gives the game two frames to handle the touch and delete the data before Reset looks at the
    // disk.
    nextFrame_ = world_.frameCount() + 2;
    step_ = Step::Reset;
}

// Prints the difference between saveFilesBefore_ and the disk. Leftover files or keys do not fail
// the course: they are printed for the reader to judge, and the step still becomes Done.
void MovieBot::Reset() {
    std::string deleted;
    for (const auto& f : saveFilesBefore_)
        if (!std::filesystem::exists(Marrowby::Data::SaveReadWriter::SaveFolder() + "/" + f))
            deleted += " " + f;
    say_("reset deleted:" + (deleted.empty() ? std::string(" nothing") : deleted));
    std::string left;
    const int stages = Marrowby::Data::GameSettings::LoadShared(world_)->GetStageCount();
    for (const std::string& key : KnownKeys(stages))
        if (world_.prefs().HasKey(key)) left += " " + key;
    say_("preference keys left:" + (left.empty() ? std::string(" none") : left));
    step_ = Step::Done;
}
