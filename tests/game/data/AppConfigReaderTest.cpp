/*
 * Checks the config reader against the shipped asset and against assets written into scratch
 * worlds. The reader is one shared instance that reads through the current world, so a world is
 * made before the reader is asked for anything. A missing or unusable asset gives a null config,
 * empty identifiers and one log line.
 */
#include <gtest/gtest.h>

#include "game/data/AppConfigReader.h"
#include "game/data/DataTestSupport.h"

namespace {

using Marrowby::Data::AppConfig;
using Marrowby::Data::AppConfigReader;

TEST(AppConfigReaderTest, OneReaderLoadsTheAssetOnceAndGivesTheAndroidIdentifiers) {
    Engine::World world;
    AppConfigReader* reader = AppConfigReader::Instance();
    EXPECT_EQ(AppConfigReader::Instance(), reader);
    auto config = reader->Config();
    ASSERT_NE(config, nullptr);
    // The same pointer on the second call shows that the asset is kept and not loaded afresh.
    EXPECT_EQ(reader->Config(), config);
    const std::pair<std::string, std::string> pairs[] = {
        {reader->AppLovinBannerAdUnitId(), config->AppLovinBannerAdUnitId_Android},
        {reader->AppLovinInterstitialAdUnitId(), config->AppLovinInterstitialAdUnitId_Android},
        {reader->AppLovinRewardedAdUnitId(), config->AppLovinRewardedAdUnitId_Android},
        {reader->AppLovinMRECUnitId(), config->AppLovinMRECUnitId_Android},
        {reader->AmazonAppId(), config->AmazonAppID_Android},
        {reader->AmazonBannerSlotId(), config->AmazonBannerSlotId_Android},
        {reader->AmazonInterstitialSlotId(), config->AmazonInterstitialSlotId_Android},
        {reader->AmazonRewardedSlotId(), config->AmazonRewardedSlotId_Android},
        {reader->AmazonRectangleSlotId(), config->AmazonRectangleSlotId_Android},
        {reader->TenjinApiKey(), config->TenjinApiKey},
    };
    for (const auto& [got, field] : pairs) {
        // Two empty strings would also be equal, so the comparison below proves something only if
        // the value is not empty.
        EXPECT_FALSE(got.empty());
        EXPECT_EQ(got, field);
    }
    EXPECT_EQ(reader->TenjinApiKey().size(), 32u);
}

TEST(AppConfigReaderTest, ANewAssetIsEmptyOnAnOpaqueWhiteBanner) {
    AppConfig fresh;
    EXPECT_EQ(fresh.AppLovinBannerBackgroundColor, glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(fresh.AmazonAppID_Android, "");
    EXPECT_EQ(fresh.TenjinApiKey, "");
}

TEST(AppConfigReaderTest, EachWorldReadsItsOwnAsset) {
    ScratchWorld s{false};
    // The iOS field is filled and the Android one is empty, so an empty answer shows that the
    // reader does not fall back on the other platform's value.
    s.PutResource(
        "data/AppConfig.json",
        R"({"type":"AppConfig","fields":{"AmazonAppID_Android":"","AmazonAppID_iOS":"ios-only"}})");
    EXPECT_EQ(AppConfigReader::Instance()->AmazonAppId(), "");
    EXPECT_EQ(AppConfigReader::Instance()->Config()->AmazonAppID_iOS, "ios-only");
    // An empty identifier in a readable asset is a valid setting and is not reported.
    EXPECT_TRUE(s.world.log().lines().empty());
}

TEST(AppConfigReaderTest, MissingOrBadAssetGivesEmptyIdentifiersAfterOneLineThatQuotesNoValue) {
    const std::optional<std::string> cases[] = {
        std::nullopt,
        "",
        R"({"type":"AppConfig","fields":{"TenjinApiKey":"SECRETKEY0123456789ABCDEFGHIJKL)",
        R"({"type":"AppConfig","fields":{"TenjinApiKey":42}})",
        R"({"type":"GameSettings","fields":{}})",
        std::string("\x00\x9f\x92\x96", 4),
    };
    for (const auto& text : cases) {
        {
            // The reader outlives the worlds and remembers that it has reported. Without a good
            // load between the cases, only the first bad one would write a line. The block ends
            // this world before the scratch one is made.
            Engine::World good;
            ASSERT_NE(AppConfigReader::Instance()->Config(),
                      nullptr);  // a success re-arms the report
        }
        ScratchWorld s{false};
        if (text) s.PutResource("data/AppConfig.json", *text);
        EXPECT_EQ(AppConfigReader::Instance()->Config(), nullptr);
        EXPECT_EQ(AppConfigReader::Instance()->TenjinApiKey(), "");
        EXPECT_EQ(AppConfigReader::Instance()->AppLovinBannerAdUnitId(), "");
        // Three calls came before this, one for the config and two for identifiers, and together
        // they must leave a single line.
        EXPECT_EQ(s.world.log().Count("AppConfigReader: cannot use data/AppConfig"), 1u)
            << text.value_or("none");
        // The third case is cut off inside a key's value. The text must not reach the log, not
        // even as part of a parse error.
        EXPECT_EQ(s.world.log().Count("SECRETKEY"), 0u);
    }
}

}  // namespace
