// The movie build's stage list, its stage buttons, the swaps and the data reset, over the bundled
// list scene and stages.
#include <fstream>

#include "CreativeTestWorld.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/SceneLoader.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Label.h"
#include "game/creative/PlayUIForCreative.h"
#include "game/creative/StageListForCreative.h"
#include "game/data/SaveDataUtil.h"
#include "game/launch/PrivacyTrackingConsentPrefs.h"

namespace {

using namespace CreativeTest;
using Marrowby::ForCreative::PlayUIForCreative;
using Marrowby::ForCreative::StageData;
namespace fs = std::filesystem;

// Plays through the movie build's list and stages as loaded scenes: a button is clicked, some
// frames are stepped, and the loaded scenes, game state, settings, save files and log are checked.
// A swap takes several frames, so the tests step four after a click before they look. Back presses
// the button of the stage now loaded, and SpawnList builds a small list outside any list scene,
// for entries the bundled one does not have. The preferences and the save folder are shared by
// list and stages, and the reset works on both.
class StageListForCreativeTest : public CreativeTestWorld {
  protected:
    void Back() {
        auto* ui = world().FindFirstObjectByType<PlayUIForCreative>();
        // A failed ASSERT leaves only this helper, and the calling test goes on. It is here to
        // stop the click on a null pointer.
        ASSERT_NE(ui, nullptr);
        ui->backButton()->Click();
    }
    // A list object of its own, made from `fields`, with a reset button.
    StageListForCreative* SpawnList(Engine::Json fields) {
        // The references are looked up by name, so the object and the child built below must be
        // called "List" and "Reset".
        Engine::Json list = {{"type", "Marrowby.ForCreative.StageListForCreative"},
                             {"_container", {{"ref", "List"}}},
                             {"_PrefabBtn", {{"template", "templates/StageBtnForCreative"}}},
                             {"_deleteBtn", {{"ref", "List/Reset"}}}};
        // The stage list itself comes in through `fields`, which may also replace any of the
        // defaults above.
        list.update(fields);
        Engine::Template t{
            "test",
            {{"name", "List"},
             {"components", Engine::Json::array({list})},
             {"children", {{{"name", "Reset"}, {"components", {{{"type", "Button"}}}}}}}}};
        // Fields are read while the object is made, so a malformed stage list throws from this
        // call; the content error test depends on that.
        return Engine::Instantiate(world(), t)->GetComponent<StageListForCreative>();
    }
    void WriteSaveFile(const std::string& root) {
        // An output stream creates no folders. The folder has to exist even for a name such as
        // "../prefs", whose path passes through it.
        fs::create_directories(data / "SaveData");
        std::ofstream(SaveFile(root)) << "{}";
    }
};

TEST_F(StageListForCreativeTest, ListStageListAgainAndReset) {
    int plays = 0;
    std::vector<std::string> scenes;
    // The main scene is loaded before the subscriptions are made, so its own load does not show up
    // in the recorded scene order.
    world().scenes().LoadScene("test_creative/Main");
    Step();
    // Subscribed on behalf of the GameManager and not of the list, because the list is unloaded
    // halfway through the swap that is being recorded.
    world().scenes().sceneLoaded().Subscribe(
        GameManager::Instance(), [&](const std::pair<Engine::Scene*, Engine::LoadSceneMode>& e) {
            scenes.push_back("+" + e.first->name());
        });
    world().scenes().sceneUnloaded().Subscribe(
        GameManager::Instance(), [&](Engine::Scene* s) { scenes.push_back("-" + s->name()); });
    GameManager::Instance()->OnPlay().Subscribe(GameManager::Instance(),
                                                [&](const Engine::Unit&) { ++plays; });
    OpenList();

    // The list: one labelled button per listed stage, both tutorials done.
    ASSERT_TRUE(Loaded("StageListForCreative"));
    EXPECT_EQ(CurrentState(), State::StageList);
    std::vector<std::string> labels;
    for (const auto& b : List()->buttons())
        labels.push_back(b->gameObject().FindChild("Text")->GetComponent<Engine::Label>()->text);
    EXPECT_EQ(labels, (std::vector<std::string>{"Stage1", "Stage2", "Stage3", "Stage1Footage"}));
    // Nothing in the test marks the tutorials as done; opening the list does it.
    EXPECT_TRUE(SaveDataUtil::IsTapTutorialDone());
    EXPECT_TRUE(SaveDataUtil::IsLensTutorialDone());

    // A stage: the list goes first, then the stage loads, as the stage list's own index.
    Settings()->CurStageIndex = 0;
    // The index was just set to 0, so the 1 found below must come from this click: Stage2 is the
    // second entry of the game's stage list.
    Button("Stage2")->button()->Click();
    Step(4);
    ASSERT_TRUE(Loaded("Stage2"));
    // The order matters as much as the names: the list must be gone before the stage arrives, so
    // the two are never loaded together.
    EXPECT_EQ(scenes, (std::vector<std::string>{"+StageListForCreative", "-StageListForCreative",
                                                "+Stage2"}))
        << "the swap outlived the list that started it";
    EXPECT_EQ(List(), nullptr);
    EXPECT_EQ(world().scenes().GetActiveScene()->name(), "Stage2");
    EXPECT_EQ(CurrentState(), State::Play);
    EXPECT_EQ(Settings()->CurStageIndex, 1);
    EXPECT_EQ(plays, 0) << "no fade, no play event";
    // These three writes move stored values away from their defaults, to give the reset further
    // down something to undo.
    SaveDataUtil::SetIsSoundOn(false);
    SaveDataUtil::SetStageCleared(2);
    SaveDataUtil::AddMagnifyLensCount(3);

    // Back to the list.
    Back();
    Step(4);
    EXPECT_FALSE(Loaded("Stage2"));
    ASSERT_TRUE(Loaded("StageListForCreative"));
    EXPECT_EQ(CurrentState(), State::StageList);
    EXPECT_EQ(List()->buttons().size(), 4u) << "made anew";
    EXPECT_TRUE(fs::exists(SaveFile("Stage2"))) << "the stage wrote its record when it went";

    // The reset: listed save files and every key go; the tutorials stay done.
    WriteSaveFile("Stage1Footage");
    // No entry of the list has this name. Its file has to survive, which shows that the reset goes
    // by listed names and does not sweep the folder.
    WriteSaveFile("Unlisted");
    // Tracking is approved by default, so it is refused here; finding it approved after the reset
    // proves that the stored answer was removed.
    Zu::Kesh::PrivacyTrackingConsentPrefs::DisapproveTracking();
    Zu::Kesh::PrivacyTrackingConsentPrefs::ActivateConsentDialogShown();
    List()->DataReset();
    EXPECT_FALSE(fs::exists(SaveFile("Stage2")));
    EXPECT_FALSE(fs::exists(SaveFile("Stage1Footage")));
    EXPECT_TRUE(fs::exists(SaveFile("Unlisted")));
    EXPECT_TRUE(Zu::Kesh::PrivacyTrackingConsentPrefs::TrackingApproved()) << "the consent too";
    EXPECT_FALSE(Zu::Kesh::PrivacyTrackingConsentPrefs::ConsentDialogShown());
    // With the keys gone, the getters answer with their defaults: sound and vibration on, stage 2
    // not cleared and no lenses, where 3 had been added.
    EXPECT_TRUE(SaveDataUtil::IsSoundOn());
    EXPECT_TRUE(SaveDataUtil::IsVibrationOn());
    EXPECT_FALSE(SaveDataUtil::IsStageCleared(2));
    EXPECT_EQ(SaveDataUtil::GetHasMagnifyLensCount(), 0);
    EXPECT_TRUE(SaveDataUtil::IsTapTutorialDone());
    EXPECT_TRUE(SaveDataUtil::IsLensTutorialDone());
    EXPECT_TRUE(Loaded("StageListForCreative")) << "nothing on screen changes";
}

// The three clicks come with no frame between them, so the list and its buttons are still there
// for the second and third. The first click starts the swap and the other two are logged and
// dropped, hence the count of 2.
TEST_F(StageListForCreativeTest, ASecondPressDuringASwapLoadsNothingMore) {
    OpenList();
    Button("Stage1")->button()->Click();
    Button("Stage3")->button()->Click();
    Button("Stage1")->button()->Click();
    Step(4);
    EXPECT_TRUE(Loaded("Stage1"));
    EXPECT_FALSE(Loaded("Stage3"));
    EXPECT_EQ(world().scenes().sceneCount(), 2) << "the main scene and one stage";
    EXPECT_EQ(Logged("ignored; a swap is under way"), 2u);

    // The stage is still loaded at the second press, as no frame has passed. Were both presses
    // obeyed, two lists would load and the scene count would be 3.
    Back();
    Back();
    Step(4);
    EXPECT_EQ(world().scenes().sceneCount(), 2) << "the main scene and one list";
    EXPECT_TRUE(Loaded("StageListForCreative"));
}

TEST_F(StageListForCreativeTest, AStageOutsideTheStageListKeepsTheIndex) {
    OpenList();
    // Stage1Footage has a button but no place in the game's stage list, so there is no index to
    // store and the 2 set here must remain.
    Settings()->CurStageIndex = 2;
    Button("Stage1Footage")->button()->Click();
    Step(4);
    EXPECT_TRUE(Loaded("Stage1Footage"));
    EXPECT_EQ(Settings()->CurStageIndex, 2);
}

TEST_F(StageListForCreativeTest, BackIsIgnoredWhileAPairCompletes) {
    OpenList();
    Button("Stage1")->button()->Click();
    Step(4);
    // The state is set directly, with no pair made on the stage, so the back button is tested
    // against the state alone.
    GameManager::Instance()->ChangeStateWithoutEvent(State::Matched);
    Back();
    Step(4);
    EXPECT_TRUE(Loaded("Stage1"));
    EXPECT_EQ(Logged("back ignored while a pair completes"), 1u);
    GameManager::Instance()->ChangeStateWithoutEvent(State::Win);
    Back();
    Step(4);
    EXPECT_TRUE(Loaded("StageListForCreative")) << "a won stage may be left";
}

TEST_F(StageListForCreativeTest, TheBackButtonExistsOnlyInTheMovieBuild) {
    for (bool movie : {true, false}) {
        // The flag is set before the load, because the stage's back button is either there or not
        // by the time the first frame has run.
        world().platform().isDevelopmentBuild = movie;
        world().scenes().LoadScene("Stage1");
        Step();
        EXPECT_EQ(world().FindFirstObjectByType<PlayUIForCreative>() != nullptr, movie);
        EXPECT_EQ(world().FindObjectByName("MovieBackButton") != nullptr, movie);
    }
}

TEST_F(StageListForCreativeTest, AnEmptyListHasNoButtonsAndItsResetStillClearsTheStore) {
    // A save file that the empty list does not name: it must outlast the reset, while the stored
    // settings do not.
    WriteSaveFile("Stage1");
    SaveDataUtil::SetIsSoundOn(false);
    StageListForCreative* list = SpawnList({{"stageDataList", Engine::Json::array()}});
    EXPECT_TRUE(list->buttons().empty());
    EXPECT_EQ(list->gameObject().children().size(), 1u) << "only the reset button";
    EXPECT_TRUE(SaveDataUtil::IsTapTutorialDone()) << "opening the list marks the tutorials done";
    // Clicking the button, where other tests call DataReset, also checks that the list has
    // connected its `_deleteBtn`.
    list->gameObject().FindChild("Reset")->GetComponent<Engine::Button>()->Click();
    EXPECT_TRUE(fs::exists(SaveFile("Stage1")));
    EXPECT_TRUE(SaveDataUtil::IsSoundOn());
    EXPECT_TRUE(SaveDataUtil::IsLensTutorialDone());
}

TEST_F(StageListForCreativeTest, AListedStageWithoutASceneGetsNoButton) {
    StageListForCreative* list = SpawnList(
        {{"stageDataList",
          {{{"Name", "Stage1"}}, {{"Name", "Stage9"}, {"Index", 9}}, {{"Name", "Stage2"}}}}});
    ASSERT_EQ(list->buttons().size(), 2u);
    // The entry without a scene leaves no gap, so the third entry is button 1. It gives no index,
    // which reads as 0.
    EXPECT_EQ(list->buttons()[1]->stageData(), (StageData{"Stage2", 0}));
    EXPECT_EQ(Logged("listed stage \"Stage9\" has no scene; no button"), 1u);
}

TEST_F(StageListForCreativeTest, AResetSkipsWhatItCannotDeleteAndGoesOn) {
    // A name that would leave the save folder is refused; a folder in a file's place stays.
    fs::create_directories(data / "SaveData/Stage2.json");
    // Stage3 is last in the list, so its file disappears only if the reset goes on after the two
    // entries it cannot delete.
    WriteSaveFile("Stage3");
    // Lands at prefs.json, next to the save folder. The file really exists, so finding it
    // afterwards means the name was refused and not that there was nothing to delete.
    WriteSaveFile("../prefs");
    SaveDataUtil::SetIsSoundOn(false);
    StageListForCreative* list = SpawnList(
        {{"stageDataList", {{{"Name", "../prefs"}}, {{"Name", "Stage2"}}, {{"Name", "Stage3"}}}}});
    list->DataReset();
    EXPECT_TRUE(fs::exists(data / "prefs.json"));
    EXPECT_FALSE(fs::exists(SaveFile("Stage3")));
    EXPECT_TRUE(SaveDataUtil::IsSoundOn());
}

TEST_F(StageListForCreativeTest, AStageListThatIsNoListIsAContentError) {
    // The three cases are an object where the array belongs, an entry without a name, and an index
    // given as text. Leaving the index out is allowed, as other tests here do.
    for (const char* bad :
         {R"({"stageDataList": {"Name": "Stage1"}})", R"({"stageDataList": [{"Index": 1}]})",
          R"({"stageDataList": [{"Name": "Stage1", "Index": "1"}]})"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(SpawnList(Engine::Json::parse(bad)), Engine::ContentError);
    }
}

TEST_F(StageListForCreativeTest, AButtonPublishesTheStageItWasLastSetUpWith) {
    StageListForCreative* list = SpawnList({{"stageDataList", {{{"Name", "Stage1"}}}}});
    StageBtnForCreative* button = list->buttons().at(0).get();
    std::vector<StageData> heard;
    button->ObservableOnClick().Subscribe(button, [&](const StageData& d) { heard.push_back(d); });
    // Set up again after the subscription was made, so the click has to publish the data held at
    // that moment and not what the list first gave it.
    button->Setup({"Stage3", 7});
    button->button()->Click();
    EXPECT_EQ(heard, (std::vector<StageData>{{"Stage3", 7}}));
    EXPECT_EQ(button->gameObject().FindChild("Text")->GetComponent<Engine::Label>()->text,
              "Stage3");
}

TEST_F(StageListForCreativeTest, EveryListedSceneNamesItsItemRootLikeItself) {
    // The reset deletes "<scene name>.json"; the stage writes "<item root name>.json".
    auto text = world().resources().LoadText("scenes/StageListForCreative.json");
    ASSERT_TRUE(text);
    Engine::Json list = Engine::Json::parse(*text);
    // Finds the list by position: first component of the second object in the scene file.
    // Reordering that file breaks this lookup.
    const Engine::Json& entries = list["objects"][1]["components"][0]["stageDataList"];
    // Without this an empty list would pass, as the loop would check nothing.
    ASSERT_FALSE(entries.empty());
    for (const Engine::Json& entry : entries) {
        const std::string name = entry["Name"];
        SCOPED_TRACE(name);
        Engine::Json scene =
            Engine::Json::parse(*world().resources().LoadText("scenes/" + name + ".json"));
        int holders = 0, ordinary = 0, movie = 0;
        for (const Engine::Json& object : scene["objects"])
            for (const Engine::Json& c : object.value("components", Engine::Json::array())) {
                if (c["type"] == "Marrowby.Game.StageDataHolder") {
                    ++holders;
                    EXPECT_EQ(c["_itemRootTran"]["ref"], name);
                }
                // Each comparison adds 0 or 1. The two kinds are counted apart and summed below,
                // so a stage may use either pick-up but not both and not neither.
                ordinary += c["type"] == "Marrowby.Game.PickUpHandler";
                movie += c["type"] == "Marrowby.ForCreative.PickUpHandlerForCreative";
            }
        // Exactly one holder also means that the name check above ran for this stage and was not
        // skipped for want of a holder.
        EXPECT_EQ(holders, 1);
        EXPECT_EQ(ordinary + movie, 1) << "one pick-up per stage: one touch must not pick twice";
    }
}

}  // namespace
