/*
 * Checks that HTTP date headers become local times, or are refused when malformed. The fixture
 * switches the process to a fixed time zone before each test and puts the previous one back
 * afterwards, which makes the expected hours known on every machine.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/config/RequestDataManager.h"

namespace {

using App::Core::Manager::RequestDataManager;

// The zone is fixed so the local-time conversion is known.
class HttpDateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Copied into a string because the setenv call below may invalidate the pointer getenv
        // returned.
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        setenv("TZ", "Asia/Tokyo", 1);
        tzset();
    }
    void TearDown() override {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        // The C library must be told to read TZ again, or later tests would keep converting with
        // the Tokyo zone.
        tzset();
    }

  private:
    std::optional<std::string> saved_;
};

TEST_F(HttpDateTest, ServerDateIsReadInLocalTimeInEveryHttpForm) {
    // Tokyo is nine hours ahead with no summer time, so 08:49:37 GMT reads as 17:49:37 on the same
    // day.
    const DateTime expected{1994, 11, 6, 17, 49, 37, 0, DateTimeKind::Local};
    for (const char* text : {"Sun, 06 Nov 1994 08:49:37 GMT", "Sunday, 06-Nov-94 08:49:37 GMT",
                             "Sun Nov  6 08:49:37 1994", "Sun Nov 06 08:49:37 1994"}) {
        const auto t = RequestDataManager::ParseHttpDate(text);
        ASSERT_TRUE(t) << text;
        EXPECT_EQ(*t, expected) << text;
    }
    // Two-digit years of the RFC 850 form: 70 and later are 19xx, the rest 20xx.
    EXPECT_EQ(RequestDataManager::ParseHttpDate("Thursday, 01-Jan-70 00:00:00 GMT")->year, 1970);
    // Noon keeps the year clear: it is 21:00 in Tokyo, while an evening time would already fall in
    // 2050.
    EXPECT_EQ(RequestDataManager::ParseHttpDate("Friday, 31-Dec-49 12:00:00 GMT")->year, 2049);
}

TEST_F(HttpDateTest, MalformedDatesAreRefused) {
    // Besides impossible days, hours and months, this refuses mixtures of the forms: a short day
    // name with the dashed date, a four-digit year there, or a zone after the form that has none.
    for (const char* text :
         {"", "Sun, 06 Nov 1994 08:49:37", "Sun, 06 Nov 1994 08:49:37 UTC",
          "Sun, 31 Feb 2024 08:49:37 GMT", "Sun, 06 Nov 1994 25:49:37 GMT",
          "Sun, 06 Xyz 1994 08:49:37 GMT", "Sun, 06 Nov 1994 08:49:37 GMT trailing",
          "Sun, 06-Nov-94 08:49:37 GMT", "Sunday, 06-Nov-94 08:49:37 UTC",
          "Someday, 06-Nov-94 08:49:37 GMT", "Sunday, 06-Nov-1994 08:49:37 GMT",
          "Sun Nov  6 08:49:37 1994 GMT", "Sun Nov 31 08:49:37 1994",
          "Sunday Nov  6 08:49:37 1994"})
        EXPECT_FALSE(RequestDataManager::ParseHttpDate(text)) << text;
}

}  // namespace
