#include <gtest/gtest.h>

#include <cstdlib>

#include "game/config/RequestDataManager.h"

namespace {

using App::Core::Manager::RequestDataManager;

// The zone is fixed so the local-time conversion is known.
class HttpDateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        setenv("TZ", "Asia/Tokyo", 1);
        tzset();
    }
    void TearDown() override {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

  private:
    std::optional<std::string> saved_;
};

TEST_F(HttpDateTest, ServerDateIsReadInLocalTime) {
    const auto t = RequestDataManager::ParseHttpDate("Sun, 06 Nov 1994 08:49:37 GMT");
    ASSERT_TRUE(t);
    EXPECT_EQ(*t, (DateTime{1994, 11, 6, 17, 49, 37, 0, DateTimeKind::Local}));
}

TEST_F(HttpDateTest, MalformedDatesAreRefused) {
    for (const char* text :
         {"", "Sun, 06 Nov 1994 08:49:37", "Sun, 06 Nov 1994 08:49:37 UTC",
          "Sunday, 06-Nov-94 08:49:37 GMT", "Sun Nov  6 08:49:37 1994",
          "Sun, 31 Feb 2024 08:49:37 GMT", "Sun, 06 Nov 1994 25:49:37 GMT",
          "Sun, 06 Xyz 1994 08:49:37 GMT", "Sun, 06 Nov 1994 08:49:37 GMT trailing"})
        EXPECT_FALSE(RequestDataManager::ParseHttpDate(text)) << text;
}

}  // namespace
