// The index the casts find changed objects' nodes by: every key it was given, nothing else, at
// any load up to the size it was made for.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/PointerIndex.h"

namespace {

TEST(PointerIndexTest, FindsWhatItWasGivenAndNothingElse) {
    Engine::PointerIndex index;
    long spare = 0;
    EXPECT_EQ(index.Find(&spare), -1);  // never reset: empty
    for (size_t count : {1u, 2u, 3u, 64u, 1000u}) {
        SCOPED_TRACE(count);
        // Neighbouring addresses, as objects allocated one after another have: given every other.
        std::vector<double> slots(2 * count);
        index.Reset(count);
        for (size_t i = 0; i < count; ++i) index.Insert(&slots[2 * i], static_cast<int32_t>(i));
        index.Insert(&slots[0], 7);  // a key given again takes the new index
        for (size_t i = 0; i < count; ++i) {
            EXPECT_EQ(index.Find(&slots[2 * i]), i == 0 ? 7 : static_cast<int32_t>(i));
            EXPECT_EQ(index.Find(&slots[2 * i + 1]), -1);
        }
        index.Reset(count);
        EXPECT_EQ(index.Find(&slots[0]), -1);  // forgotten
    }
}

}  // namespace
