/*
 * Checks that a JsonBox holds the same value the JSON library would build from the same braces,
 * and that it owns that value: copies are independent, and moving leaves null behind.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/json/JsonBox.h"

namespace {

using Engine::JsonBox;
using Json = nlohmann::ordered_json;

TEST(JsonBox, ValuesAndBracedListsReadAsTheLibraryReadsThem) {
    const Json children = Json::array({1, 2});
    // The library reads a braced list as an object only if each element is a pair starting with a
    // string; thus {"a", "b"} is an array.
    struct Case {
        JsonBox box;
        Json expected;
    } cases[] = {
        {{{"name", "Tool"}, {"children", children}}, {{"name", "Tool"}, {"children", children}}},
        {{{{"name", "a"}}}, {{{"name", "a"}}}},
        {{"a", "b"}, Json::array({"a", "b"})},
        {std::string("id"), Json("id")},
        {3, Json(3)},
        {Json::parse(R"({"b": 1, "a": 2})"), Json::parse(R"({"b": 1, "a": 2})")},
        {JsonBox(), Json()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(*c.box, c.expected) << c.expected.dump();
        EXPECT_EQ(c.box->dump(), c.expected.dump());  // key order kept
    }
}

TEST(JsonBox, CopiesAreDeepAndAMovedFromBoxHoldsNull) {
    JsonBox a = Json{{"n", 1}};
    JsonBox b = a;
    (*b)["n"] = 2;
    // The write through b must not reach a, which still holds 1.
    EXPECT_EQ((*a)["n"], 1);
    JsonBox c = std::move(a);
    EXPECT_EQ((*c)["n"], 1);
    EXPECT_TRUE(a->is_null());  // NOLINT(bugprone-use-after-move): what the test is about
    b = std::move(c);
    EXPECT_EQ((*b)["n"], 1);
    EXPECT_TRUE(c->is_null());  // NOLINT(bugprone-use-after-move)
}

}  // namespace
