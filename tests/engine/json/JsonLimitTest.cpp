/*
 * Checks the nesting limit put on JSON text, first as a plain depth count over the characters and
 * then as part of a parse. Parsing must accept depth 256, throw JsonTooDeep beyond it, and pass on
 * the library's own error for broken text.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/json/JsonLimit.h"
#include "support/DeepJson.h"

namespace {

TEST(JsonDepth, CountsNestingOutsideStringsOnly) {
    // In the object holding a list holding an object holding a list, four levels are open at once,
    // so limit 4 passes and 3 fails. An escaped quote keeps a string open, while an escaped
    // backslash does not, so the brackets after it count.
    struct Case {
        std::string text;
        int limit;
        bool within;
    } cases[] = {
        {"", 0, true},
        {"42", 0, true},
        {"[]", 0, false},
        {"[]", 1, true},
        {"[[]]", 1, false},
        {"[{},{},{}]", 2, true},
        {R"({"a":[1,{"b":[]}]})", 4, true},
        {R"({"a":[1,{"b":[]}]})", 3, false},
        {R"(["[[[[", "{{{{"])", 1, true},
        {R"(["\"[[[["])", 1, true},
        {R"(["\\", [[]]])", 2, false},
        {"]]]][[", 2, true},  // stray closers buy no depth
        {"]]]][[[", 2, false},
        {TestSupport::DeepJson(256), Engine::kMaxJsonDepth, true},
        {TestSupport::DeepJson(257), Engine::kMaxJsonDepth, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Engine::JsonDepthWithin(c.text, c.limit), c.within)
            << c.text.substr(0, 40) << " limit " << c.limit;
}

TEST(JsonDepth, LimitedParseRefusesOnlyWhatIsTooDeep) {
    EXPECT_EQ(Engine::ParseJsonLimited<nlohmann::json>(TestSupport::DeepJson(256))["a"].size(), 1u);
    EXPECT_THROW(Engine::ParseJsonLimited<nlohmann::json>(TestSupport::DeepJson(100000)),
                 Engine::JsonTooDeep);
    EXPECT_THROW(Engine::ParseJsonLimited<nlohmann::ordered_json>("{\"a\":"),
                 nlohmann::json::parse_error);
    // The ordered reader counts the depth as it reads.
    EXPECT_EQ(Engine::ParseJsonLimited<nlohmann::ordered_json>(TestSupport::DeepJson(256)),
              nlohmann::ordered_json::parse(TestSupport::DeepJson(256)));
    for (const int depth : {257, 100000})
        EXPECT_THROW(Engine::ParseJsonLimited<nlohmann::ordered_json>(TestSupport::DeepJson(depth)),
                     Engine::JsonTooDeep);
}

}  // namespace
