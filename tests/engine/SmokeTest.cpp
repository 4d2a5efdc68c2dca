/*
 * Steps an empty world once and expects one counted frame.
 */
#include <gtest/gtest.h>
#include "engine/core/World.h"
TEST(Smoke, Steps) { Engine::World w; w.Step(0.1f); EXPECT_EQ(w.frameCount(), 1); }
