/*
 * Holds the engine's ordered JSON reader to the library's parser by giving both the same text and
 * comparing the outcomes. Short texts cover numbers, escapes, repeated keys and errors, and the
 * JSON files in the resource folder cover real content.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/json/OrderedJsonReader.h"
#include "support/DeepJson.h"

namespace {

using Json = nlohmann::ordered_json;

// The same tree, key order and number kinds included, or the same error.
void ExpectReadsAsTheLibrary(const std::string& text) {
    // Each outcome becomes one string, so a tree and an error can be compared directly and a
    // mismatch prints both.
    std::string expected, got;
    try {
        const Json j = Json::parse(text);
        // A signed and an unsigned 42 print alike, so the type of the outermost value is added to
        // the text.
        expected = j.dump() + " " + std::to_string(static_cast<int>(j.type()));
    } catch (const Json::exception& e) {
        // The library's message includes the place of the error, so both readers must stop at the
        // same point.
        expected = std::string("error ") + e.what();
    }
    try {
        const Json j = Engine::ReadOrderedJson(text);
        got = j.dump() + " " + std::to_string(static_cast<int>(j.type()));
    } catch (const Json::exception& e) {
        got = std::string("error ") + e.what();
    }
    EXPECT_EQ(got, expected) << text.substr(0, 80);
}

TEST(OrderedJsonReader, ReadsEveryTextAsTheLibraryDoes) {
    const char* const texts[] = {
        "42",
        "-7",
        "18446744073709551615",
        "1.5e3",
        "\"\\u00e9\\n\"",
        "true",
        "null",
        "[]",
        "{}",
        R"({"z":1,"a":[1,2,{"m":null,"b":[[],{}]}],"k":"v"})",
        R"({"a":1,"b":2,"a":3})",  // a repeated key
        R"({"a":{"x":1},"a":[2]})",
        R"([{"a":1},{"a":1,"a":2,"c":[3]}])",
        "",
        "[1,2",
        R"({"a" 1})",
        "[1,]",
        "{\"a\":1}}",
        "nul",
        "[\"\\x\"]",
        "[1] x",
        "\xff",
    };
    for (const char* text : texts) ExpectReadsAsTheLibrary(text);
    ExpectReadsAsTheLibrary(TestSupport::DeepJson(200));
}

TEST(OrderedJsonReader, ReadsEveryShippedJsonFileAsTheLibraryDoes) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(MARROWBY_RESOURCE_DIR)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        SCOPED_TRACE(entry.path().string());
        ExpectReadsAsTheLibrary(text.str());
        ++files;
    }
    // Guards against a wrong or empty folder, where the loop would compare nothing and still pass.
    EXPECT_GT(files, 20);
}

}  // namespace
