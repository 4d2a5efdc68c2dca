/*
 * Checks how a stage's found items are restored, counted, stored and turned into progress,
 * analytics and a win. Most tests run on small generated stages: LoadGenerated writes matching
 * master data, scene and save file, then loads them, and MatchPair stands in for the player by
 * announcing pairs on the hub. Results are read from the hub's events, the saved data, the SDK's
 * event log and WinListener. The last test instead loads the bundled stages and compares their
 * items with their tables.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "StageTestWorld.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Image.h"
#include "game/analytics/AnalyticsCalls.h"
#include "game/data/MasterDataReader.h"
#include "game/data/SaveDataUtil.h"
#include "game/stage/StageDataHolder.h"
#include "sdk/common/EventLog.h"

namespace {

using Marrowby::Game::TargetItem;
using StageTest::State;
using Strings = std::vector<std::string>;

std::string LogText(const Engine::Log& log) {
    std::string text;
    for (const auto& line : log.lines()) text += line.text + "\n";
    return text;
}

// Listens to the win from its start, like the win sequence does, and notes what it saw then.
class WinListener : public Engine::Component {
  public:
    // Static, so a test can read it without finding the component and it outlasts the stage. The
    // fixture's constructor clears it, or wins from an earlier test would still be listed.
    static inline Strings heard;

  protected:
    void Start() override {
        GameManager::Instance()->OnWin().Subscribe(
            this, [](const Engine::Unit&) { heard.push_back("win"); });
    }
};
ENGINE_REGISTER_COMPONENT(WinListener, "Test.WinListener");

class StageDataHolderTest : public StageTest::StageTestWorld {
  protected:
    StageDataHolderTest() { WinListener::heard.clear(); }

    // A generated stage "gen/<key>" of `pairs` pairs under the item root `key`, with a win
    // listener placed after the holder, and a save file in which `found` items are found.
    Engine::Scene* LoadGenerated(const std::string& key, int pairs, int found = 0) {
        return LoadGenerated(key, pairs, found, [](nlohmann::ordered_json&) {});
    }
    // As above, with the scene data changed by `edit` before it is written.
    Engine::Scene* LoadGenerated(const std::string& key, int pairs, int found,
                                 const std::function<void(nlohmann::ordered_json&)>& edit) {
        // Written before the scene loads, because loading checks each item's guid and name against
        // these tables. GuidOf supplies the guids here, in the scene and in the save file, so the
        // three agree.
        WriteMasterData(key, pairs);
        nlohmann::ordered_json items = nlohmann::ordered_json::array(),
                               save = nlohmann::ordered_json::object();
        for (int i = 0; i < pairs; ++i)
            for (int k = 0; k < 2; ++k) {
                items.push_back(
                    {{"name", "Item" + std::to_string(i) + " (" + std::to_string(k + 1) + ")"},
                     {"components",
                      {{{"type", "Marrowby.Game.TargetItem"}, {"guid", GuidOf(i, k)}}}}});
                // False marks an item as found. Items count in scene order as 2 * i + k: with
                // found = 2, both items of pair 0 get false and both of pair 1 get true.
                save[GuidOf(i, k)] = 2 * i + k >= found;
            }
        // With found = 0 no save file is written, so the stage loads as one that has not been
        // played.
        if (found > 0) {
            save["FoundItemTotalCount_" + key] = found;
            std::filesystem::create_directories(data.path() + "/SaveData");
            std::ofstream(data.path() + "/SaveData/" + key + ".json") << save.dump();
        }
        nlohmann::ordered_json settings = {{"asset", "scenes/test_stage/GameSettings"}};
        nlohmann::ordered_json scene = {{"objects",
                                         {{{"name", "StageSystem"},
                                           {"components",
                                            {{{"type", "Marrowby.Data.StageProgressDataStore"}},
                                             {{"type", "Marrowby.Game.StageDataHolder"},
                                              {"_dataStore", {{"ref", "StageSystem"}}},
                                              {"_settings", settings},
                                              {"_itemRootTran", {{"ref", key}}}},
                                             {{"type", "Test.WinListener"}}}}},
                                          {{"name", key}, {"children", items}}}}};
        // Runs once the scene data is complete and before it is written, so a test can alter or
        // erase any field. The master data above keeps the unedited names and guids.
        edit(scene);
        resources.Write("scenes/gen/" + key + ".json", scene.dump());
        return LoadStage("gen/" + key);
    }
    Strings Analytics() { return TestSupport::AnalyticsCalls(*sdk); }
    // Announces a completed pair of the generated stage, as the pair matcher does.
    void MatchPair(int pair) {
        // The totals are read before the pair is recorded, so the first pair of a fresh stage is
        // announced with a found count of 0. The holder records the pair while handling the event,
        // and callers can check the result without a Step.
        Marrowby::Service::GameProgressNotifyService::Instance()->NotifyItemMatched(
            Item("Item" + std::to_string(pair) + " (1)"),
            Item("Item" + std::to_string(pair) + " (2)"), Holder()->GetCurTotalCount(),
            Holder()->GetTotalCount());
    }
};

TEST_F(StageDataHolderTest, FirstPlaySendsLevelStartThenGameStartAndLaterStartsOnlyGameStart) {
    Engine::Scene* stage = LoadStage();
    EXPECT_EQ(Analytics(), (Strings{"progression start stage_1", "design level_start:stage_no_1",
                                    "design game_start:stage_no_1"}));
    UnloadStage(stage);
    LoadStage();
    // Three entries from the first load and one from the second.
    EXPECT_EQ(Analytics().size(), 4u);
    EXPECT_EQ(Analytics().back(), "design game_start:stage_no_1");
}

TEST_F(StageDataHolderTest, ARecordedPairStaysFoundAcrossAnUnloadAndReload) {
    Engine::Scene* stage = LoadStage();
    TapItem("Cup (1)");
    TapItem("Cup (2)");
    Step(4);
    UnloadStage(stage);
    // Called after the unload, so the events taken below come from the reload alone.
    ListenToHub();
    LoadStage();
    EXPECT_FALSE(Item("Cup (1)")->gameObject().activeSelf());
    EXPECT_FALSE(Item("Cup (2)")->gameObject().activeSelf());
    EXPECT_EQ(Item("Cup (1)")->gameObject().parent()->name(),
              StageTest::kStageKey);  // hidden, not detached
    EXPECT_TRUE(Item("Key (1)")->gameObject().activeSelf());
    EXPECT_EQ(Holder()->GetCurTotalCount(), 2);
    EXPECT_EQ(TakeHubEvents(), Strings{"progress 33"});
    // 2 of 6 items are 33.33 percent, cut to 33. The bar shows that whole percentage, 0.33, and
    // not 0.3333.
    EXPECT_FLOAT_EQ(
        world().FindObjectByName("ProgressBar")->GetComponent<Engine::Image>()->fillAmount, 0.33f);
}

TEST_F(StageDataHolderTest, AStageFoundInFullButNotClearedWinsAtStartAndItsListenersHearIt) {
    // Listens before the load, because the progress is published while the stage starts.
    ListenToHub();
    LoadGenerated("AllFound", 2, 4);
    EXPECT_EQ(TakeHubEvents(), Strings{"progress 100"});
    EXPECT_EQ(SaveDataUtil::GetStageProgress(0), 100);
    // The win must come late enough for components that start after the holder to have subscribed;
    // this frame leaves time for it.
    Step();
    EXPECT_EQ(WinListener::heard, Strings{"win"});
    EXPECT_EQ(CurrentState(), State::Win);
    EXPECT_TRUE(SaveDataUtil::IsStageCleared(0));
    Strings analytics = Analytics();
    EXPECT_EQ(Strings(analytics.end() - 2, analytics.end()),
              (Strings{"progression complete stage_1", "design level_complete:stage_no_1"}));
    for (int k = 0; k < 2; ++k)
        EXPECT_FALSE(Item("Item1 (" + std::to_string(k + 1) + ")")->gameObject().activeSelf());
}

// Left found in full it could neither be played nor won again.
TEST_F(StageDataHolderTest, AClearedStageFoundInFullStartsAfreshWithoutAWin) {
    SaveDataUtil::SetStageCleared(0);
    ListenToHub();
    LoadGenerated("Done", 2, 4);
    // Extra frames in which a win at the start would have shown itself.
    Step(3);
    EXPECT_EQ(TakeHubEvents(), Strings{"progress 0"});
    EXPECT_EQ(
        world().log().Count("stage \"Done\" was cleared with every item found; it starts afresh"),
        1u);
    EXPECT_TRUE(WinListener::heard.empty());
    EXPECT_EQ(CurrentState(), State::Play);
    EXPECT_EQ(Holder()->GetCurTotalCount(), 0);
    // A win would have moved the index on, so 0 confirms that none took place.
    EXPECT_EQ(Settings()->CurStageIndex, 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Item("Item" + std::to_string(i / 2) + " (" + std::to_string(i % 2 + 1) + ")")
                        ->gameObject()
                        .activeSelf());
    // The fresh start must be playable to the end: matching both pairs wins the stage once more.
    MatchPair(0);
    MatchPair(1);
    EXPECT_EQ(WinListener::heard, Strings{"win"});
}

TEST_F(StageDataHolderTest, AClearedStageFoundInPartResumesAsLeft) {
    SaveDataUtil::SetStageCleared(0);
    LoadGenerated("Half", 2, 2);
    // Being cleared does not reset a stage by itself. With 2 of 4 items found there is still a
    // pair to play, so the saved finds are kept.
    EXPECT_EQ(Holder()->GetCurTotalCount(), 2);
    EXPECT_FALSE(Item("Item0 (1)")->gameObject().activeSelf());
    EXPECT_FALSE(world().log().Contains("starts afresh"));
}

TEST_F(StageDataHolderTest, ProgressIsStoredAndPublishedPerPairBeforeTheClearAndTheWin) {
    LoadGenerated("Ten", 5);
    ListenToHub();
    auto* hub = Marrowby::Service::GameProgressNotifyService::Instance();
    Strings analyticsAtFull;
    hub->ObservableOnStageProgressChanged().Subscribe(Holder(), [&](const float& p) {
        // Takes a copy of the analytics at the moment 100 percent is published. The completion
        // entry must be missing from it and be the last one after the loop, which fixes the order
        // of progress first and clear second.
        if (p == 100.0f) analyticsAtFull = Analytics();
    });
    Strings stored;
    for (int pair = 0; pair < 5; ++pair) {
        MatchPair(pair);
        // Each of the 5 pairs adds 2 of 10 items, or 20 percent. It is read with no frame in
        // between, so the value must be stored by the time the announcement returns.
        stored.push_back(std::to_string(SaveDataUtil::GetStageProgress(0)));
    }
    EXPECT_EQ(stored, (Strings{"20", "40", "60", "80", "100"}));
    EXPECT_EQ(std::count(analyticsAtFull.begin(), analyticsAtFull.end(),
                         "design level_complete:stage_no_1"),
              0);
    EXPECT_EQ(WinListener::heard, Strings{"win"});
    EXPECT_EQ(Analytics().back(), "design level_complete:stage_no_1");
}

TEST_F(StageDataHolderTest, ProgressIsTruncatedInSinglePrecision) {
    ListenToHub();
    // 106 of 200 is 0.53, which as a float is about 0.52999997. Times 100 that is about 52.999996,
    // which truncates to 52; exact arithmetic or rounding would give 53.
    LoadGenerated("Big", 100, 106);
    EXPECT_EQ(TakeHubEvents(), Strings{"progress 52"});
}

TEST_F(StageDataHolderTest, AStageWithoutMasterDataReadsZeroPercentAndIsNotWonAtStart) {
    ListenToHub();
    // Zero found of zero items must not count as everything found, nor reach the progress as a
    // division by zero.
    LoadGenerated("Empty", 0);
    Step();
    Step();
    EXPECT_EQ(TakeHubEvents(), Strings{"progress 0"});
    EXPECT_EQ(CurrentState(), State::Play);
    EXPECT_TRUE(world().log().Contains("has no items in its master data"));
}

TEST_F(StageDataHolderTest, TheLensLooksForAPartnerOfTheSelectionNotOfAMiss) {
    LoadStage();
    Engine::Transform* target = nullptr;
    EXPECT_FALSE(Holder()->FindNextPossibleItemTran(target));
    TapItem("Cup (1)");
    TapItem("Key (1)");  // a miss
    // The miss leaves Cup (1) selected, so the partner sought is another Cup and not a Key.
    ASSERT_TRUE(Holder()->FindNextPossibleItemTran(target));
    EXPECT_EQ(target, &Item("Cup (2)")->transform());
    // A hidden item is no possible partner, and the selected cup is not offered as its own. A
    // failed search also sets the target to null, so the pointer from the earlier success does not
    // linger.
    Item("Cup (2)")->gameObject().SetActive(false);
    EXPECT_FALSE(Holder()->FindNextPossibleItemTran(target));
    EXPECT_EQ(target, nullptr);
    Item("Cup (2)")->gameObject().SetActive(true);
    TapItem("Cup (1)");  // cancelled: nothing is selected
    EXPECT_FALSE(Holder()->FindNextPossibleItemTran(target));
}

TEST_F(StageDataHolderTest, ItemsTheTablesCannotRecordAndAMissingItemRootAreContentErrors) {
    using Json = nlohmann::ordered_json;
    // Both helpers depend on the layout LoadGenerated builds: object 0 holds the stage components
    // with the holder second, and object 1 is the item root. Child i is item i % 2 + 1 of pair i /
    // 2, so child 2 is "Item1 (1)".
    auto holder = [](Json& scene) -> Json& { return scene["objects"][0]["components"][1]; };
    auto item = [](Json& scene, int i) -> Json& {
        return scene["objects"][1]["children"][i]["components"][0];
    };
    struct Case {
        const char* name;
        std::function<void(Json&)> edit;
        std::string error;  // after "Scene load failed: scenes/gen/<name>.json: "
    } cases[] = {
        {"EmptyGuid", [&](Json& s) { item(s, 1)["guid"] = ""; },
         "object 'EmptyGuid/Item0 (2)': field 'guid': a target item needs a guid"},
        {"NoGuid", [&](Json& s) { item(s, 2).erase("guid"); },
         "object 'NoGuid/Item1 (1)': field 'guid': a target item needs a guid"},
        {"Unlisted", [&](Json& s) { item(s, 3)["guid"] = "stray"; },
         "object 'Unlisted/Item1 (2)': field 'guid': \"stray\" is not in the item table"},
        {"Renamed", [&](Json& s) { s["objects"][1]["children"][0]["name"] = "Vase (1)"; },
         "object 'Renamed/Vase (1)': field 'guid': the item table of stage \"Renamed\" names"},
        {"NoRoot", [&](Json& s) { holder(s).erase("_itemRootTran"); },
         "object 'StageSystem': field '_itemRootTran': the stage's item root must be set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world().log().Clear();
        // The case name is also the stage key, so each case gets its own scene file and tables. A
        // content error must fail the whole load, which returns null.
        EXPECT_EQ(LoadGenerated(c.name, 2, 0, c.edit), nullptr);
        EXPECT_EQ(world().log().Count(std::string("Scene load failed: scenes/gen/") + c.name +
                                      ".json: " + c.error),
                  1u)
            << LogText(world().log());
    }
}

// Every bundled stage loads, and each of its items is listed in its guid table under its own
// name, with as many items of a name as its count table gives.
TEST(BundledStages, EveryItemAgreesWithItsStageTables) {
    // Declared before the world, so the folder outlives it.
    TestSupport::TempFolder data;
    Engine::World world({MARROWBY_RESOURCE_DIR, data.path()});
    auto settings = Marrowby::Data::GameSettings::LoadShared(world);
    ASSERT_GT(settings->GetStageCount(), 0);
    for (int i = 0; i < settings->GetStageCount(); ++i) {
        const std::string stage = settings->GetStageSceneName(i);
        SCOPED_TRACE(stage);
        Engine::Scene* scene = world.scenes().LoadScene(stage, Engine::LoadSceneMode::Additive);
        ASSERT_NE(scene, nullptr) << LogText(world.log());
        std::map<std::string, std::string> nameOfGuid;
        for (const auto& row : Marrowby::Data::MasterDataReader::ReadTargetItemGuidTable(stage))
            nameOfGuid[row.Guid] = row.Name;
        std::map<std::string, int> counted, listed;
        for (const auto& row : Marrowby::Data::MasterDataReader::ReadTargetItemCountTable(stage))
            listed[row.Name] = row.Count;
        std::vector<TargetItem*> items;
        for (Engine::GameObject* root : scene->GetRootGameObjects())
            root->GetComponentsInChildren(items, true);
        ASSERT_FALSE(items.empty());
        for (const TargetItem* item : items) {
            // A guid missing from the table reads as an empty name here and so differs from the
            // item's own.
            EXPECT_EQ(nameOfGuid[item->Guid()], item->Name()) << item->gameObject().Path();
            ++counted[item->Name()];
        }
        // Equal maps work both ways: a name in the count table without items fails, and so do
        // items whose name or number the table lacks.
        EXPECT_EQ(counted, listed);
        // The map holds each guid once, so two items sharing a guid, or a listed guid that no item
        // uses, upset this count.
        EXPECT_EQ(nameOfGuid.size(), items.size());
        world.scenes().UnloadSceneAsync(scene);
        // The unload is done by the end of this frame, so the next stage loads without this one
        // beside it.
        world.Step(0.1f);
    }
}

}  // namespace
