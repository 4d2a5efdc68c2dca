#include <gtest/gtest.h>

#include "engine/core/RecentRecord.h"

namespace {

// However many entries went in, the latest ones are all there, in order, and the record stays
// under twice the kept size.
TEST(RecentRecordTest, KeepsTheLatestEntriesInOrder) {
    const size_t keep = Engine::kRecentRecordSize;
    for (size_t n : {size_t{1}, keep, 2 * keep - 1, 2 * keep, 2 * keep + 1, 20 * keep + 7}) {
        SCOPED_TRACE(n);
        std::vector<size_t> record;
        for (size_t i = 0; i < n; ++i) Engine::AppendRecent(record, i);
        ASSERT_GE(record.size(), std::min(n, keep));
        ASSERT_LT(record.size(), 2 * keep);
        for (size_t k = 0; k < record.size(); ++k) EXPECT_EQ(record[k], n - record.size() + k);
    }
}

}  // namespace
