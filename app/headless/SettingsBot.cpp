/*
 * Walks the settings through a fixed chain of steps, at most one per call of BeforeFrame, and
 * reports what it finds through say_. PressThen does the touching: it looks up a widget, injects a
 * tap on it and sets the step that follows. nextFrame_ spaces the presses out, so the game gets
 * frames to react before a later step reads the outcome. Halfway, the chain waits for a pick made
 * elsewhere, which a subscription reports by setting picked_. A widget that is not found, or a
 * pop-up that did not open, ends the chain at Done, which no step leaves.
 */
#include "app/headless/SettingsBot.h"

#include "app/headless/TutorialBot.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/Input.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameManager.h"
#include "game/screens/SettingUIPresenter.h"
#include "game/stage/GameProgressNotifyService.h"
#include "game/stage/SettingShow.h"
#include "game/stage/TutorialPresenter.h"

namespace {
// Added to the frame count at the end of BeforeFrame: after a press in frame 100 the next step
// runs in frame 120 at the earliest.
constexpr int kFramesBetweenTouches = 20;
constexpr int kFinger = 8;  // apart from the other bots' fingers
}  // namespace

bool SettingsBot::SettingsOpen(Engine::World& world) {
    return world.FindFirstObjectByType<Marrowby::UI::SettingUIPresenter>() != nullptr;
}

// Both presses of the settings button wait for this, the first through Wait and the second in
// Reopen.
bool SettingsBot::Ready() {
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->State() != GameManager::GameState::Play) return false;
    if (!world_.FindFirstObjectByType<Marrowby::Game::SettingShow>()) return false;
    // A presenter alone does not block the bot; only one whose ui() is set does.
    for (auto* p : world_.FindObjectsByType<Marrowby::Game::TutorialPresenter>())
        if (p->ui()) return false;
    return true;
}

// The path needs a '/'. Without one, slash + 1 wraps round to 0 and the whole path is searched for
// below a root of that same name.
void SettingsBot::PressThen(const std::string& path, const std::string& what, Step next) {
    // "HUD/SettingButton": a root's name, then the path below it.
    const size_t slash = path.find('/');
    Engine::GameObject* o = nullptr;
    // "HUD/SettingUI/Panel/Sound" becomes root "HUD" and child path "SettingUI/Panel/Sound". If
    // several active roots share the name, the first one that has the child wins.
    for (Engine::GameObject* root : world_.FindAllRoots())
        if (!o && root->activeInHierarchy() && root->name() == path.substr(0, slash))
            o = root->FindChild(path.substr(slash + 1));
    auto* rect = o ? o->GetComponent<Engine::RectTransform>() : nullptr;
    if (!rect) {
        say_("settings: no " + path + " to press");
        step_ = Step::Done;
        return;
    }
    const glm::vec2 at = rect->screenPosition();
    char where[64];
    std::snprintf(where, sizeof where, " at (%.0f, %.0f)", at.x, at.y);
    say_("touch: " + what + where);
    // Has to come before the touch, so that Clicks() counts from this press on.
    Engine::Audio::Of(world_).Clear();
    Engine::Input& input = Engine::Input::Of(world_);
    // Began and Ended go in together at one point, which makes a tap with no movement between
    // them.
    input.Inject(kFinger, Engine::TouchPhase::Began, at);
    input.Inject(kFinger, Engine::TouchPhase::Ended, at);
    step_ = next;
}

void SettingsBot::SaySound(const std::string& state) {
    say_("settings: sound " + state + ", music playing " + (MusicPlaying() ? "yes" : "no") +
         ", clicks " + std::to_string(Clicks()));
}

// False also when there is no "Music" object or it carries no audio source, so a "no" in the
// output covers those cases too.
bool SettingsBot::MusicPlaying() {
    Engine::GameObject* music = world_.FindObjectByName("Music");
    auto* source = music ? music->GetComponent<Engine::AudioSource>() : nullptr;
    return source && source->isPlaying();
}

size_t SettingsBot::Clicks() {
    size_t n = 0;
    for (const std::string& clip : Engine::Audio::Of(world_).PlayedOneShots())
        if (clip.find("Click") != std::string::npos) ++n;
    return n;
}

void SettingsBot::BeforeFrame() {
    if (step_ == Step::Done || world_.frameCount() < nextFrame_) return;
    const auto yesNo = [](bool b) { return b ? "yes" : "no"; };
    const std::string panel = "HUD/SettingUI/Panel/";
    switch (step_) {
        case Step::Wait:
            // Returns without setting nextFrame_, so Open runs on the very next call.
            if (Ready()) step_ = Step::Open;
            return;
        case Step::Open:
            say_("settings: music playing " + std::string(yesNo(MusicPlaying())));
            PressThen("HUD/SettingButton", "press the settings button", Step::Read);
            break;
        case Step::Read: {
            auto* popup = world_.FindFirstObjectByType<Marrowby::UI::SettingUIPresenter>();
            if (!popup) {
                say_("settings: the pop-up did not open");
                step_ = Step::Done;
                return;
            }
            Engine::GameObject* version = popup->gameObject().FindChild("Panel/Version");
            say_("settings: version line " + version->GetComponent<Engine::Label>()->text);
            TutorialBot::SayTexts(popup->gameObject(), say_);
            step_ = Step::SoundOff;
            break;
        }
        case Step::SoundOff:
            PressThen(panel + "Sound", "switch sound off", Step::CheckOff);
            break;
        case Step::CheckOff:
            // The pause after the press has already passed here, so this step adds none. It must
            // report before the next PressThen clears the sounds.
            SaySound("off");
            step_ = Step::SoundOn;
            return;
        case Step::SoundOn:
            PressThen(panel + "Sound", "switch sound on", Step::CheckOn);
            break;
        case Step::CheckOn:
            SaySound("on");
            step_ = Step::VibrationOff;
            return;
        case Step::VibrationOff:
            PressThen(panel + "Vibration", "switch vibration off", Step::Close);
            break;
        case Step::Close:
            PressThen(panel + "Close", "close the settings", Step::AwaitPick);
            // PressThen sets Done when the button is missing; without this test the bot would
            // still subscribe to picks.
            if (step_ == Step::Done) return;
            // The count so far, to be subtracted at the pick: 5 now and 5 then prints 0 impacts.
            impactsBeforePick_ = Engine::Haptics::Of(world_).vibrations().size();
            // The callback holds `this`, so the bot must stay at the same address until pickSub_
            // is disposed.
            if (auto* hub = Marrowby::Service::GameProgressNotifyService::Instance())
                pickSub_ =
                    hub->ObservableOnItemFound().Subscribe([this](const auto&) { picked_ = true; });
            break;
        case Step::AwaitPick:
            // Polled on each call, with no pause, until the callback has set picked_.
            if (!picked_) return;
            pickSub_.Dispose();
            say_("settings: a pick with vibration off, impacts " +
                 std::to_string(Engine::Haptics::Of(world_).vibrations().size() -
                                impactsBeforePick_));
            step_ = Step::Reopen;
            break;
        case Step::Reopen:
            // The pick may have taken the game out of Play, so readiness is tested again before
            // the button is pressed.
            if (!Ready()) return;
            PressThen("HUD/SettingButton", "press the settings button", Step::VibrationOn);
            break;
        case Step::VibrationOn:
            PressThen(panel + "Vibration", "switch vibration on", Step::CloseAgain);
            break;
        case Step::CloseAgain:
            PressThen(panel + "Close", "close the settings", Step::Done);
            break;
        case Step::Done:
            return;
    }
    // Reached only by the cases that break; those that return keep the old nextFrame_.
    nextFrame_ = world_.frameCount() + kFramesBetweenTouches;
}
