/*
 * Puts an object back at its starting position once it has strayed five units or more, with the
 * start recorded in its first step.
 */
#include "engine/core/World.h"
#include "game/foundation/ResetPosition.h"
#include "support/TestWorld.h"

namespace {

class ResetPositionTest : public TestSupport::TestWorld {};

TEST_F(ResetPositionTest, ObjectReturnsToItsStartOnceItIsTheDistanceAway) {
    struct Case {
        glm::vec3 moveTo;
        bool reset;
    };
    // The distance is a straight line: (3, 4, 1) is about 5.1 away and resets, (0, -3, 3) is about
    // 4.2 and stays. Exactly 5 already counts.
    for (const Case& c : {Case{{4.99f, 0, 0}, false}, Case{{5, 0, 0}, true}, Case{{3, 4, 1}, true},
                          Case{{0, -3, 3}, false}}) {
        Engine::GameObject* o = Make("Wanderer");
        o->transform().SetLocalPosition({1, 2, 3});
        o->AddComponent<ResetPosition>();
        Step();  // start remembers the position
        o->transform().SetLocalPosition(glm::vec3{1, 2, 3} + c.moveTo);
        Step();
        EXPECT_EQ(o->transform().localPosition() == glm::vec3(1, 2, 3), c.reset)
            << c.moveTo.x << "," << c.moveTo.y << "," << c.moveTo.z;
        world().Destroy(o);
        Step();
    }
}

}  // namespace
