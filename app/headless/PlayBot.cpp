/*
 * Turns a loaded stage into a queue of touches and plays them one at a time. StageReady opens the
 * gate once the stage has settled and clears the old queue when no stage is loaded, Plan fills
 * plan_ once per stage, and BeforeFrame takes one action from the front and sets nextFrame_ for
 * the pause. An item that cannot be seen puts its action back while the diorama is turned.
 */
#include "app/headless/PlayBot.h"

#include <map>

#include "app/headless/SettingsBot.h"
#include "app/headless/TutorialBot.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/flow/GameManager.h"
#include "game/foundation/TransformExtension.h"
#include "game/stage/StageDataHolder.h"
#include "game/stage/TargetItem.h"

using Marrowby::Game::TargetItem;

namespace {
constexpr int kFramesBetweenTouches = 30;  // half a second: long enough for the 0.4 s pair steps
constexpr int kSettleFrames = 10;          // after a stage appears, before the first touch
constexpr int kMaxTurns = 4;               // turns of the diorama to bring one item into sight
}  // namespace

bool PlayBot::StageReady() {
    GameManager* gm = GameManager::Instance();
    // Leaves before the reset below, so the plan survives the time a pair takes to complete.
    if (!gm || gm->State() != GameManager::GameState::Play) return false;
    if (!world_.FindFirstObjectByType<Marrowby::Game::StageDataHolder>()) {
        readyFrame_ = -1;
        planned_ = false;
        plan_.clear();
        return false;
    }
    // Marks the first frame the stage was seen; with 200 noted, touches may start at 210.
    if (readyFrame_ < 0) readyFrame_ = world_.frameCount();
    return world_.frameCount() - readyFrame_ >= kSettleFrames &&
           Engine::Camera::Main(world_) != nullptr;
}

glm::vec2 PlayBot::ScreenPositionOf(TargetItem* item) {
    glm::vec3 p = Engine::Camera::Main(world_)->WorldToScreenPoint(
        TransformExtension::CalculateCenter(item->transform()));
    return {p.x, p.y};
}

void PlayBot::Plan() {
    // Set even if no pair is found, or an empty stage would be planned and announced again on each
    // frame.
    planned_ = true;
    std::map<std::string, std::vector<TargetItem*>> byName;
    for (TargetItem* item : world_.FindObjectsByType<TargetItem>())
        byName[item->Name()].push_back(item);
    std::vector<std::vector<TargetItem*>> pairs;
    // Pairs neighbours of the same name: five items give (0, 1) and (2, 3), and the fifth is left
    // out.
    for (auto& [name, items] : byName)
        for (size_t i = 0; i + 1 < items.size(); i += 2) pairs.push_back({items[i], items[i + 1]});
    say_("stage has " + std::to_string(pairs.size()) + " pairs left to find");
    if (pairs.empty()) return;
    TargetItem* a = pairs[0][0];
    TargetItem* b = pairs[0][1];
    plan_.push_back({Action::Tap, a, "select"});
    plan_.push_back({Action::Tap, a, "tap it again to cancel"});
    plan_.push_back({Action::Drag, a, "a drag is no tap"});
    plan_.push_back({Action::Tap, a, "select again"});
    if (pairs.size() > 1) plan_.push_back({Action::Tap, pairs[1][0], "a wrong partner: a miss"});
    plan_.push_back({Action::Tap, b, "the partner"});
    for (size_t i = 1; i < pairs.size(); ++i) {
        plan_.push_back({Action::Tap, pairs[i][0], "select"});
        plan_.push_back({Action::Tap, pairs[i][1], "the partner"});
    }
}

void PlayBot::BeforeFrame() {
    if (world_.frameCount() < nextFrame_ || !StageReady() || SettingsBot::SettingsOpen(world_))
        return;
    if (!planned_) Plan();
    if (plan_.empty()) return;
    Action a = plan_.front();
    plan_.pop_front();
    TargetItem* item = a.item.get();
    // The action is already off the queue, so one whose item is gone or inactive is dropped, and
    // the next is tried on the following frame without a pause.
    if (!item || !item->gameObject().activeInHierarchy()) return;
    glm::vec2 at = ScreenPositionOf(item);
    // Looks again after each turn. After four turns the tap goes out even if the item is still
    // hidden, so the queue cannot stick on it. Drags skip this test.
    if (a.kind == Action::Tap && !TutorialBot::InSight(world_, *item, at) && turns_ < kMaxTurns) {
        ++turns_;
        say_("touch: turn the diorama (" + item->gameObject().name() + " is out of sight)");
        TutorialBot::QueueTurn(world_, fingerId_++ % 4);
        plan_.push_front(a);
        nextFrame_ = world_.frameCount() + kFramesBetweenTouches;
        return;
    }
    turns_ = 0;
    Engine::Input& input = Engine::Input::Of(world_);
    int finger = fingerId_++ % 4;
    char where[64];
    std::snprintf(where, sizeof where, " at (%.0f, %.0f)", at.x, at.y);
    if (a.kind == Action::Tap) {
        say_("touch: tap " + item->gameObject().name() + where + " (" + a.why + ")");
        input.Inject(finger, Engine::TouchPhase::Began, at);
        input.Inject(finger, Engine::TouchPhase::Ended, at);
    } else {
        say_("touch: drag across " + item->gameObject().name() + where + " (" + a.why + ")");
        input.Inject(finger, Engine::TouchPhase::Began, at);
        // The finger travels 300 pixels to the right within one frame: from x 400 by way of 550 to
        // 700.
        input.Inject(finger, Engine::TouchPhase::Moved, at + glm::vec2(150, 0));
        input.Inject(finger, Engine::TouchPhase::Ended, at + glm::vec2(300, 0));
    }
    nextFrame_ = world_.frameCount() + kFramesBetweenTouches;
}
