/*
 * Tests reading a scale curve from JSON keys of the form time, x, y, and evaluating it with At.
 * The first two tests call ReadScaleCurve directly and look at its result or its error text. The
 * last one writes asset files to a temporary folder and loads them through a World, where bad
 * content either yields an empty result or throws, depending on the call.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/Resources.h"
#include "engine/ui/AnimationClip.h"
#include "engine/ui/ScaleCurve.h"
#include "support/TempFolder.h"

namespace {

using Json = nlohmann::ordered_json;

TEST(ScaleCurve, RunsStraightBetweenKeysAndHoldsOutsideThem) {
    std::string error;
    const auto curve =
        Engine::ReadScaleCurve(Json::parse("[[0.25, 1, 1], [0.5, 0, 2], [1, 1, 1]]"), error);
    ASSERT_TRUE(curve) << error;
    // 0.375 is halfway from 0.25 to 0.5, so x goes from 1 to 0.5 and y from 1 to 1.5. Times before
    // the first key or after the last take that key's scale.
    struct Case {
        float t;
        glm::vec2 scale;
    } cases[] = {{0, {1, 1}},    {0.25f, {1, 1}},       {0.375f, {0.5f, 1.5f}},
                 {0.5f, {0, 2}}, {0.75f, {0.5f, 1.5f}}, {1, {1, 1}},
                 {2, {1, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(curve->At(c.t), c.scale);
    }
    // A curve without keys leaves the size as it is.
    EXPECT_EQ(Engine::ScaleCurve{}.At(0.5f), glm::vec2(1));
}

TEST(ScaleCurve, BadKeysAreRefusedWithWhatIsExpected) {
    // Refused are an object, a key without y, a scale that is no number, times that run backwards,
    // times above 1 or below 0, and a list of bare numbers.
    for (const char* bad :
         {R"({"x": 1})", "[[0, 1]]", R"([[0, 1, "big"]])", "[[0.5, 1, 1], [0.2, 1, 1]]",
          "[[1.5, 1, 1]]", "[[-0.1, 1, 1]]", "[1, 1, 1]"}) {
        SCOPED_TRACE(bad);
        std::string error;
        EXPECT_FALSE(Engine::ReadScaleCurve(Json::parse(bad), error));
        EXPECT_NE(error.find("expected keys"), std::string::npos);
    }
}

// A clip's curve is read from its asset; bad content names the file and the field, and a state's
// bad curve names the state.
TEST(ScaleCurve, ClipsAndStatesReadTheirCurvesFromData) {
    // Declared before the world, so the folder is still there when the world is destroyed.
    TestSupport::TempFolder res;
    res.Write("animations/Pulse.json",
              R"({"type": "AnimationClip", "fields": {"scale": [[0, 1, 1], [1, 2, 2]]}})");
    res.Write("animations/Bad.json", R"({"type": "AnimationClip", "fields": {"scale": [[0, 1]]}})");
    res.Write("anim/Bad.json", R"({"type": "AnimatorController", "fields": {"states": [
        {"name": "Idle"}, {"name": "Pop", "length": 1, "scale": [[2, 1, 1]]}]}})");
    Engine::World world(Engine::WorldOptions{res.path()});
    const auto pulse = Engine::AnimationClip::Load(world, "Pulse");
    ASSERT_TRUE(pulse);
    EXPECT_EQ(pulse->scale.At(0.5f), glm::vec2(1.5f));
    // Load gives an empty result for bad content just as for a missing clip; LoadAsset below
    // throws for the same file.
    EXPECT_FALSE(Engine::AnimationClip::Load(world, "Bad"));
    EXPECT_FALSE(Engine::AnimationClip::Load(world, "None"));
    for (const char* bad : {"animations/Bad", "anim/Bad"}) {
        SCOPED_TRACE(bad);
        try {
            world.resources().LoadAsset(bad);
            ADD_FAILURE() << "bad content loaded";
        } catch (const Engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("scale"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
