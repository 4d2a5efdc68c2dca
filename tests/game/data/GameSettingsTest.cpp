/*
 * Checks which stages and pacing values GameSettings serves, and what callers get when its content
 * is missing or wrong. Tests on the bundled asset use a plain Engine::World, while tests on bad
 * content write small files into a ScratchWorld and load those. Loading goes two ways: LoadShared
 * falls back to an object without stages and logs a line, whereas a direct Load throws a
 * ContentError on a malformed field. Since log counts are part of what is checked, worlds are made
 * fresh or their log is cleared before each count.
 */
#include <gtest/gtest.h>

#include "engine/scene/ContentError.h"
#include "engine/storage/AtomicFile.h"
#include "engine/ui/Sprite.h"
#include "game/config/ConfigManager.h"
#include "game/data/DataTestSupport.h"
#include "game/data/GameSettings.h"

namespace {

using Marrowby::Data::GameSettings;

TEST(GameSettingsTest, ShippedAssetListsTheSampleStages) {
    Engine::World world;
    auto settings = world.resources().Load<GameSettings>("data/GameSettings");
    ASSERT_NE(settings, nullptr);
    ASSERT_EQ(settings->GetStageCount(), 3);
    EXPECT_EQ(settings->GetStageSceneName(0), "Stage1");
    EXPECT_EQ(settings->GetStageSceneName(2), "Stage3");
    EXPECT_EQ(settings->GetStageIcon(2), "StageIcon_Stage3");
    EXPECT_EQ(settings->CurStageIndex, 0);
    EXPECT_FALSE(settings->UsingItem);
    EXPECT_EQ(settings->CurSizeScale, 1.0f);
    EXPECT_GT(settings->tapDetectRadius, 0.0f);
    for (int i = 0; i < settings->GetStageCount(); ++i) {  // the result panel's picture
        auto icon = Engine::Sprite::Load(world, settings->GetStageIcon(i));
        ASSERT_NE(icon, nullptr) << settings->GetStageIcon(i);
        // ReadFile gives an optional, so this asks only whether the image file can be read, not
        // what is in it.
        EXPECT_TRUE(Engine::ReadFile(MARROWBY_RESOURCE_DIR "/sprites/" + icon->image));
    }
}

TEST(GameSettingsTest, EveryHolderSharesTheOneShippedAsset) {
    Engine::World world;
    auto first = GameSettings::LoadShared(world);
    // Comparing the pointers shows that both routes hand out the same object, so a change made by
    // one holder is seen by the others.
    EXPECT_EQ(GameSettings::LoadShared(world), first);
    EXPECT_EQ(world.resources().Load<GameSettings>(GameSettings::kAssetName), first);
    EXPECT_TRUE(world.log().lines().empty());
}

TEST(GameSettingsTest, MissingOrUnreadableAssetGivesNoStagesAfterOneLogLine) {
    // The inputs are no file, an empty file, binary bytes (the explicit length keeps the final
    // zero byte), JSON cut off inside a string, and a well-formed asset of another type.
    const std::optional<std::string> cases[] = {
        std::nullopt,
        "",
        std::string("\x7f\x45\x4c\x46\x00", 5),
        R"({"type":"GameSettings","fields":{"stageInfos":[{"SceneName":"Sta)",
        R"({"type":"AppConfig","fields":{}})",
    };
    for (const auto& text : cases) {
        ScratchWorld s{false};
        if (text) s.PutResource(std::string(GameSettings::kAssetName) + ".json", *text);
        auto settings = GameSettings::LoadShared(s.world);
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->GetStageCount(), 0);
        EXPECT_EQ(s.world.log().Count("GameSettings: cannot use data/GameSettings"), 1u)
            << text.value_or("(missing)");
    }
}

TEST(GameSettingsTest, StageIndexOutsideTheListGivesNothingAndOneLogLine) {
    Engine::World world;
    GameSettings settings;
    settings.stageInfos.resize(12);
    settings.stageInfos[11].SceneName = "Last";
    EXPECT_EQ(settings.GetStageCount(), 12);
    EXPECT_EQ(settings.GetStageSceneName(11), "Last");
    // With twelve stages the valid indices are 0 to 11, so 12 is the first one past the end. The
    // two getters log one line each, hence the count of 2 per index.
    for (int index : {-1, 12, 1 << 30}) {
        world.log().Clear();
        EXPECT_EQ(settings.GetStageSceneName(index), "");
        EXPECT_EQ(settings.GetStageIcon(index), "");
        EXPECT_EQ(world.log().Count("GameSettings: there is no stage " + std::to_string(index)),
                  2u);
    }
}

TEST(GameSettingsTest, PacingComesFromTheTuningValuesOrTheirDefaults) {
    struct Case {
        const char* tuning;
        int adInterval, errorNumberForAd;
    };
    const Case cases[] = {
        {"{}", 120, 8}, {R"({"ad_interval":30,"error_num_for_ad":"3"})", 30, 3}, {"[]", 120, 8}};
    for (const Case& c : cases) {
        Engine::World world;
        App::Core::Manager::ConfigManager::Instance()->SetJson(c.tuning);
        GameSettings settings;
        // 999 matches no expected value, so a field that was left alone instead of being reset to
        // its default would show. The cases also pin that the string "3" is taken as the number 3.
        settings.adInterval = 999;
        settings.errorNumberForAd = 999;
        settings.PopulateGaRemoteConfigData();
        EXPECT_EQ(settings.adInterval, c.adInterval) << c.tuning;
        EXPECT_EQ(settings.errorNumberForAd, c.errorNumberForAd) << c.tuning;
    }
}

TEST(GameSettingsTest, MalformedStageListNamesTheFileAndTheField) {
    const char* cases[] = {
        R"({"stageInfos":{}})",
        R"({"stageInfos":["Stage1"]})",
        R"({"stageInfos":[{"SceneName":7}]})",
        R"({"stageInfos":[{"SceneName":"Stage1","Scene":"x"}]})",
        R"({"CurStageIndex":"0"})",
    };
    int n = 0;
    for (const char* fields : cases) {
        ScratchWorld s{false};
        // A separate name per round (data/Bad0, data/Bad1 and so on) lets the message check prove
        // that the error names the very file that was loaded.
        std::string name = "data/Bad" + std::to_string(n++);
        s.PutResource(name + ".json",
                      std::string(R"({"type":"GameSettings","fields":)") + fields + "}");
        try {
            s.world.resources().Load<GameSettings>(name);
            ADD_FAILURE() << fields;
        } catch (const Engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(name + ": field '"), std::string::npos)
                << e.what();
        }
    }
}

}  // namespace
