/*
 * Checks how the config manager turns one JSON text into typed settings, and what it gives when a
 * value or the whole text cannot be used. SetJson replaces the earlier data as a whole; a getter
 * then looks up its key, reads the value by its text form and falls back to its own default. A bad
 * value costs just its own setting, while a refused text leaves every setting at its default. The
 * getter table is shared by several tests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/World.h"
#include "game/config/ConfigManager.h"
#include "support/DeepJson.h"

namespace {

using App::Core::Manager::ConfigManager;

// Members are initialised in the order they are declared, so the world must stay above the
// manager, which lives on an object in it.
struct ConfigManagerTest : ::testing::Test {
    Engine::World world;
    ConfigManager* config = ConfigManager::Instance();
};

struct Getter {
    const char* name;
    std::function<std::string(const ConfigManager&)> read;
    std::string expectedDefault;
};

std::string Int(int v) { return std::to_string(v); }

// The order matters: EveryGetterReadsItsOwnKey matches its expected values to these entries by
// position, so a new entry needs a key and a value at the same place there.
const Getter kGetters[] = {
    {"f_review_st", [](const ConfigManager& c) { return Int(c.GetFirstReviewStage()); }, "30"},
    {"review_iv", [](const ConfigManager& c) { return Int(c.GetReviewFrequency()); }, "50"},
    {"test_name", [](const ConfigManager& c) { return c.GetTestName(); }, "none"},
    {"error_num_for_ad", [](const ConfigManager& c) { return Int(c.GetErrorNumForAd()); }, "8"},
    {"ad_interval", [](const ConfigManager& c) { return Int(c.GetAdInterval()); }, "120"},
    {"compass_tutorial_stage_no",
     [](const ConfigManager& c) { return Int(c.GetCompassTutorialStageNo()); }, "2"},
    {"compass_tutorial_item_count",
     [](const ConfigManager& c) { return Int(c.GetCompassTutorialItemCount()); }, "5"},
    {"present_glass_second",
     [](const ConfigManager& c) { return Int(c.GetPresentMagnifyLensSecond()); }, "240"},
    {"present_glass_count",
     [](const ConfigManager& c) { return Int(c.GetPresentMagnifyLensCount()); }, "3"},
};

void ExpectAllDefaults(const ConfigManager& c) {
    for (const Getter& g : kGetters) EXPECT_EQ(g.read(c), g.expectedDefault) << g.name;
    // Asks for 0 because a list of "0" left over from earlier data would match it.
    EXPECT_FALSE(c.ContainsCpeClearStageCount(0));
}

TEST_F(ConfigManagerTest, IsAPersistentSingletonNamedAfterItsNamespace) {
    EXPECT_EQ(config->gameObject().name(), "App.Core.Manager.ConfigManager(Singleton)");
}

TEST_F(ConfigManagerTest, EveryGetterGivesItsDefaultBeforeAnyData) { ExpectAllDefaults(*config); }

TEST_F(ConfigManagerTest, EveryGetterReadsItsOwnKey) {
    // The keys all have different values, so a getter that read another one's key would fail.
    config->SetJson(
        R"({"f_review_st":1,"review_iv":2,"test_name":"t","error_num_for_ad":4,"ad_interval":5,
        "compass_tutorial_stage_no":6,"compass_tutorial_item_count":7,"present_glass_second":8,
        "present_glass_count":9,"cpe_clear_stage_count_list":"10"})");
    const char* expected[] = {"1", "2", "t", "4", "5", "6", "7", "8", "9"};
    for (size_t i = 0; i < std::size(kGetters); ++i)
        EXPECT_EQ(kGetters[i].read(*config), expected[i]) << kGetters[i].name;
    EXPECT_TRUE(config->ContainsCpeClearStageCount(10));
}

TEST_F(ConfigManagerTest, IntegerValuesReadByTheirTextForm) {
    struct Case {
        const char* value;
        int expected;
    };
    // The text form decides: 45.0 becomes "45" and 1.0e2 becomes "100", but 45.5 is not whole and
    // 2147483648 is one above the int limit, so both give 120.
    const Case cases[] = {
        {"90", 90},
        {"\"45\"", 45},
        {"\" -7 \"", -7},
        {"\"+12\"", 12},
        {"45.0", 45},
        {"1.0e2", 100},
        {"45.5", 120},
        {"true", 120},
        {"null", 120},
        {"\"abc\"", 120},
        {"\"4 5\"", 120},
        {"\"\"", 120},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483648},
        {"2147483648", 120},
        {"[1]", 120},
        {"{}", 120},
        {"1.5e20", 120},
        {"\"+-3\"", 120},
    };
    for (const Case& c : cases) {
        config->SetJson(std::string(R"({"ad_interval":)") + c.value + "}");
        EXPECT_EQ(config->GetAdInterval(), c.expected) << c.value;
        EXPECT_EQ(config->GetErrorNumForAd(), 8) << c.value;
    }
}

TEST_F(ConfigManagerTest, StringValuesReadByTheirTextForm) {
    struct Case {
        const char* value;
        const char* expected;
    };
    // Null counts as no value and gives the default. Very small and very large numbers change to
    // exponent form: 0.0001 stays plain, while 0.00001 becomes 1E-05.
    const Case cases[] = {
        {"\"b\"", "b"},       {"7", "7"},           {"1.5", "1.5"},         {"45.0", "45"},
        {"true", "True"},     {"false", "False"},   {"null", "none"},       {"1.0e20", "1E+20"},
        {"0.0001", "0.0001"}, {"0.00001", "1E-05"}, {"100000.0", "100000"},
    };
    for (const Case& c : cases) {
        config->SetJson(std::string(R"({"test_name":)") + c.value + "}");
        EXPECT_EQ(config->GetTestName(), c.expected) << c.value;
    }
}

TEST_F(ConfigManagerTest, BooleanValuesReadAsWordsInAnyCase) {
    struct Case {
        const char* value;
        bool def;
        bool expected;
    };
    // The default is set against the tempting reading: "yes" has false and 0 has true, so the
    // results show that neither was taken as a boolean.
    const Case cases[] = {
        {"true", false, true},      {"\"TRUE\"", false, true}, {"\" true \"", false, true},
        {"\"False\"", true, false}, {"false", true, false},    {"\"yes\"", false, false},
        {"1", true, true},          {"0", true, true},         {"null", true, true},
    };
    for (const Case& c : cases) {
        config->SetJson(std::string(R"({"flag":)") + c.value + "}");
        EXPECT_EQ(config->GetBool("flag", c.def), c.expected) << c.value;
    }
}

TEST_F(ConfigManagerTest, UnusableTextLeavesEveryDefaultAndLogsOneLine) {
    // An exponent without a decimal point, as in 1e5, or an integer outside the signed 64-bit
    // range refuses the whole text, so the good ad_interval of 90 beside it is lost too.
    const std::string cases[] = {
        "",
        "[1,2]",
        "\"text\"",
        "42",
        "null",
        R"({"ad_interval":)",
        std::string("\x00\xff\xfe", 3),
        R"({"ad_interval":90,"review_iv":1e5})",
        R"({"ad_interval":90,"review_iv":18446744073709551615})",
        R"({"ad_interval":90,"review_iv":-9223372036854775809})",
        R"({"ad_interval":90,"x":)" + TestSupport::DeepJson(100000) + "}",
    };
    for (const std::string& text : cases) {
        // Loads good data that differs from the defaults first, so that anything surviving the
        // refused text would be noticed. The log is cleared afterwards to count just the second
        // call's line.
        config->SetJson(R"({"ad_interval":1,"cpe_clear_stage_count_list":"0"})");
        world.log().Clear();
        config->SetJson(text);
        ExpectAllDefaults(*config);
        EXPECT_EQ(world.log().Count("ConfigManager:"), 1u) << text.substr(0, 40);
    }
}

TEST_F(ConfigManagerTest, LargestPlainIntegersStillParse) {
    // The signed 64-bit limits pass the parser but do not fit an int, so those two getters give 50
    // and 30 without a log line, while 90 is kept.
    config->SetJson(
        R"({"ad_interval":90,"review_iv":9223372036854775807,"f_review_st":-9223372036854775808})");
    EXPECT_EQ(config->GetAdInterval(), 90);
    EXPECT_EQ(config->GetReviewFrequency(), 50);
    EXPECT_EQ(config->GetFirstReviewStage(), 30);
    EXPECT_TRUE(world.log().lines().empty());
}

TEST_F(ConfigManagerTest, ClearStageListMatchesTrimmedIntegerPieces) {
    struct Case {
        const char* json;
        int count;
        bool expected;
    };
    // "3, 5 ,x" is split at the commas and trimmed to 3, 5 and x; x matches no number asked for,
    // and an empty list is not read as 0.
    const Case cases[] = {
        {R"({"cpe_clear_stage_count_list":"3, 5 ,x"})", 5, true},
        {R"({"cpe_clear_stage_count_list":"3, 5 ,x"})", 3, true},
        {R"({"cpe_clear_stage_count_list":"3, 5 ,x"})", 4, false},
        {R"({"cpe_clear_stage_count_list":"1,,2"})", 2, true},
        {R"({"cpe_clear_stage_count_list":""})", 0, false},
        {R"({"cpe_clear_stage_count_list":5})", 5, true},
        {R"({})", 5, false},
        {R"({})", 4, false},
    };
    for (const Case& c : cases) {
        config->SetJson(c.json);
        EXPECT_EQ(config->ContainsCpeClearStageCount(c.count), c.expected)
            << c.json << " " << c.count;
    }
}

}  // namespace
