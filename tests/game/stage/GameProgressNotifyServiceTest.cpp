/*
 * Checks how the progress hub passes values to its subscribers: at once, within the Notify call,
 * and only to those present at that moment. The tests subscribe through a component that owns the
 * subscription, publish, and compare the order of the strings collected in `heard`. The hub itself
 * is a single instance that outlives the components listening to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/Scene.h"
#include "game/stage/GameProgressNotifyService.h"
#include "support/TestWorld.h"

namespace {

using Marrowby::Service::GameProgressNotifyService;

// Has no behaviour of its own; it serves as the owner whose destruction ends the subscriptions
// made with it.
struct Listener : Engine::Component {};

class GameProgressNotifyServiceTest : public TestSupport::TestWorld {
  protected:
    GameProgressNotifyService* hub = GameProgressNotifyService::Instance();
    std::vector<std::string> heard;
};

TEST_F(GameProgressNotifyServiceTest, ValuesWithoutSubscribersAreDroppedNotReplayed) {
    hub->NotifyStageProgressChange(40.0f);
    hub->NotifyItemUnmatched();
    auto* owner = Make("Listener")->AddComponent<Listener>();
    hub->ObservableOnStageProgressChanged().Subscribe(owner, [&](const float& p) {
        heard.push_back("progress " + std::to_string(static_cast<int>(p)));
    });
    hub->ObservableOnItemUnmatched().Subscribe(
        owner, [&](const Engine::Unit&) { heard.push_back("miss"); });
    // Neither the 40 nor the miss sent before subscribing is kept for later, so the next entry
    // comes from the 60 alone.
    EXPECT_TRUE(heard.empty());
    hub->NotifyStageProgressChange(60.0f);
    EXPECT_EQ(heard, std::vector<std::string>{"progress 60"});
}

TEST_F(GameProgressNotifyServiceTest, NestedPublishingFinishesBeforeTheNextSubscriber) {
    auto* owner = Make("Listener")->AddComponent<Listener>();
    hub->ObservableOnItemMatched().Subscribe(
        owner, [&](const GameProgressNotifyService::NotifyItemMatchedParam& p) {
            heard.push_back("first " + std::to_string(p.FoundItemCount) + "/" +
                            std::to_string(p.TotalItemCount));
            // Publishes from inside a callback. The nested call runs its own subscriber to the end
            // before it returns, which puts "progress" between "first" and "second" instead of
            // after both.
            hub->NotifyStageProgressChange(100.0f);
        });
    hub->ObservableOnStageProgressChanged().Subscribe(
        owner, [&](const float&) { heard.push_back("progress"); });
    hub->ObservableOnItemMatched().Subscribe(
        owner, [&](const GameProgressNotifyService::NotifyItemMatchedParam&) {
            heard.push_back("second");
        });
    // The hub passes the null items on untouched; the subscribers here read only the counts.
    hub->NotifyItemMatched(nullptr, nullptr, 8, 10);
    EXPECT_EQ(heard, (std::vector<std::string>{"first 8/10", "progress", "second"}));
}

TEST_F(GameProgressNotifyServiceTest, SubscriptionsEndWithTheirComponentWhileTheHubLivesOn) {
    auto* owner = Make("Stage")->AddComponent<Listener>();
    hub->ObservableOnStageRotateEnd().Subscribe(
        owner, [&](const Engine::Unit&) { heard.push_back("end"); });
    world().Destroy(&owner->gameObject());
    Step();
    hub->NotifyStageRotateEnd();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(GameProgressNotifyService::Instance(), hub);
    // The hub sits in the persistent scene, so destroying stage objects or unloading a stage does
    // not take it along.
    EXPECT_EQ(hub->gameObject().scene(), world().scenes().persistentScene());
}

}  // namespace
