/*
 * Checks the Euler angle convention by sending degrees to a quaternion and back, comparing the
 * numbers and the rotation separately. The two checks differ because several angle triples
 * describe one rotation, so a correct reading may not be the triple that was written. The last
 * test sends angles through scene JSON and a transform, so that loader, setter and getter have to
 * agree.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/EulerAngles.h"
#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"

namespace {

void ExpectAngles(const glm::vec3& got, const glm::vec3& want) {
    for (int i = 0; i < 3; ++i) {
        // 359.9999 and 0 are the same angle.
        float d = std::fmod(std::abs(got[i] - want[i]), 360.0f);
        // For 350 against 10, d is 340 and 360 - d is 20, so the shorter way round is judged.
        EXPECT_LT(std::min(d, 360.0f - d), 1e-3f) << "axis " << i << ": " << got[i];
    }
}

TEST(EulerAngles, AnglesReadBackAsTheyWereWrittenWithinTheirRanges) {
    struct Case {
        glm::vec3 written, read;
    };
    // Y is read between -90 and 90 before wrapping. A turn of 120 about Y therefore comes back as
    // 180, 60, 180, which is the same rotation.
    for (const Case& c : {Case{{1, 2, 3}, {1, 2, 3}}, Case{{10, 20, 30}, {10, 20, 30}},
                          Case{{-10, 0, 0}, {350, 0, 0}}, Case{{0, -45, 0}, {0, 315, 0}},
                          Case{{370, 0, 725}, {10, 0, 5}},
                          Case{{0, 120, 0}, {180, 60, 180}},  // Y beyond 90 reads the other way
                          Case{{0, 0, 180}, {0, 0, 180}}}) {
        SCOPED_TRACE(::testing::Message()
                     << c.written.x << "," << c.written.y << "," << c.written.z);
        glm::vec3 read = Engine::QuatToEuler(Engine::EulerToQuat(c.written));
        ExpectAngles(read, c.read);
        // ExpectAngles takes 360 for 0, so the half-open range needs its own check.
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(read[i], 0.0f);
            EXPECT_LT(read[i], 360.0f);
        }
        // Either way, the rotation is the same.
        EXPECT_NEAR(std::abs(glm::dot(Engine::EulerToQuat(read), Engine::EulerToQuat(c.written))),
                    1.0f, 1e-5f);
    }
}

TEST(EulerAngles, XIsAppliedFirstThenYThenZ) {
    // X by 90 takes +Y to +Z; Y by 90 then takes +Z to +X.
    glm::vec3 v = Engine::EulerToQuat({90, 90, 0}) * glm::vec3(0, 1, 0);
    // In the opposite order Y would leave +Y alone and X would then end at +Z, so this result
    // tells the two orders apart.
    EXPECT_NEAR(v.x, 1.0f, 1e-5f);
    EXPECT_NEAR(v.y, 0.0f, 1e-5f);
    EXPECT_NEAR(v.z, 0.0f, 1e-5f);
}

TEST(EulerAngles, AtAYOfNinetyZIsZeroAndTheRotationIsKept) {
    for (const glm::vec3& written : {glm::vec3(30, 90, 10), glm::vec3(30, -90, 10)}) {
        glm::quat q = Engine::EulerToQuat(written);
        glm::vec3 read = Engine::QuatToEuler(q);
        // With Y at 90 or -90, X and Z turn about the same line and only their combination
        // survives. X takes it all: 30 and 10 read as X 20 for Y 90, and as X 40 for Y -90.
        EXPECT_EQ(read.z, 0.0f);
        EXPECT_NEAR(std::abs(glm::dot(Engine::EulerToQuat(read), q)), 1.0f, 1e-4f);
    }
}

TEST(EulerAngles, WrapKeepsEveryAngleInRange) {
    // Adding 360 to -1e-8 rounds to exactly 360 in a float, which is outside the range, so that
    // input has to give 0.
    for (auto [given, wrapped] :
         {std::pair{0.0f, 0.0f}, {360.0f, 0.0f}, {-1e-8f, 0.0f}, {-90.0f, 270.0f}, {721.0f, 1.0f}})
        EXPECT_FLOAT_EQ(Engine::WrapDegrees(given), wrapped) << given;
}

TEST(EulerAngles, SceneFilesAndTransformsShareTheConvention) {
    Engine::World world;
    Engine::Template t{"test", nlohmann::ordered_json::parse(R"({"name": "o",
                                                          "rotation": [10, 20, 30]})")};
    Engine::GameObject* o = Engine::Instantiate(world, t);
    ExpectAngles(Engine::LocalEulerAngles(o->transform()), {10, 20, 30});
    Engine::SetLocalEulerAngles(o->transform(), {0, 45, 0});
    ExpectAngles(Engine::LocalEulerAngles(o->transform()), {0, 45, 0});
}

}  // namespace
