#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "game/foundation/DateTimeExtensions.h"

namespace {

TEST(DateTimeExtensions, MillisecondsOfTheDay) {
    struct Case {
        DateTime dt;
        int expected;
    } cases[] = {
        {{2024, 5, 1, 0, 0, 0, 0}, 0},
        {{2024, 5, 1, 23, 59, 59, 999}, 86'399'999},
        {{2024, 5, 1, 1, 2, 3, 4}, 3'723'004},
    };
    for (const auto& c : cases) EXPECT_EQ(DateTimeExtensions::GetMillSecond(c.dt), c.expected);
}

TEST(DateTimeExtensions, MonthHelpers) {
    EXPECT_EQ(DateTimeExtensions::DaysInMonth({2024, 2, 10}), 29);
    EXPECT_EQ(DateTimeExtensions::DaysInMonth({2023, 2, 10}), 28);
    EXPECT_EQ(DateTimeExtensions::DaysInMonth({1900, 2, 10}), 28);
    EXPECT_EQ(DateTimeExtensions::DaysInMonth({2000, 2, 10}), 29);
    // Months outside the year wrap around it rather than read outside the month table.
    const std::pair<int, int> wrapped[] = {{0, 31}, {-1, 30}, {-10, 29}, {-12, 31}, {13, 31}};
    for (auto [month, days] : wrapped)
        EXPECT_EQ(DateTimeExtensions::DaysInMonth({2024, month, 1}), days) << month;
    DateTime local{2024, 4, 17, 13, 5, 6, 7, DateTimeKind::Local};
    EXPECT_EQ(DateTimeExtensions::BeginOfMonth(local),
              (DateTime{2024, 4, 1, 13, 5, 6, 7, DateTimeKind::Local}));
    EXPECT_EQ(DateTimeExtensions::EndOfMonth(local), (DateTime{2024, 4, 30}));
    EXPECT_EQ(DateTimeExtensions::StripTime(local), (DateTime{2024, 4, 17}));
}

TEST(DateTimeExtensions, StripDateWithoutBaseLandsOnTheFirstDay) {
    DateTime dt{2024, 4, 17, 13, 5, 6, 7, DateTimeKind::Utc};
    EXPECT_EQ(DateTimeExtensions::StripDate(dt), (DateTime{1, 1, 1, 13, 5, 6, 0}));
    EXPECT_EQ(DateTimeExtensions::StripDate(dt, DateTime{2020, 2, 3, 9}),
              (DateTime{2020, 2, 3, 13, 5, 6, 0}));
}

TEST(DateTimeExtensions, ChangeOfDateIgnoresTimeOfDay) {
    EXPECT_FALSE(DateTimeExtensions::IsChangeDate({2024, 1, 1, 0}, {2024, 1, 1, 23, 59}));
    EXPECT_TRUE(DateTimeExtensions::IsChangeDate({2024, 1, 1, 23, 59}, {2024, 1, 2, 0}));
    EXPECT_TRUE(DateTimeExtensions::IsChangeDate({2024, 1, 1}, {2025, 1, 1}));
}

TEST(DateTimeExtensions, UnixTimeOfUniversalAndLocalValues) {
    EXPECT_EQ(DateTimeExtensions::GetUnixTime({1970, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc}), 0);
    EXPECT_EQ(DateTimeExtensions::GetUnixTime({2001, 9, 9, 1, 46, 40, 999, DateTimeKind::Utc}),
              1'000'000'000);
    EXPECT_EQ(DateTimeExtensions::GetUnixTime({1969, 12, 31, 23, 59, 59, 0, DateTimeKind::Utc}),
              -1);
    // Milliseconds go toward zero on both sides of the epoch.
    EXPECT_EQ(DateTimeExtensions::GetUnixTime({1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc}),
              0);
    EXPECT_EQ(DateTimeExtensions::GetUnixTime({1969, 12, 31, 23, 59, 58, 1, DateTimeKind::Utc}),
              -1);
    // A local value is moved by the offset of the local zone.
    const char* old = std::getenv("TZ");
    std::string saved = old ? old : "";
    setenv("TZ", "Asia/Tokyo", 1);
    tzset();
    EXPECT_EQ(DateTimeExtensions::GetUnixTime({1970, 1, 1, 9, 0, 0, 0, DateTimeKind::Local}), 0);
    EXPECT_EQ(DateTimeExtensions::GetUnixTime({1970, 1, 1, 9, 0, 0, 0, DateTimeKind::Unspecified}),
              0);
    // Next to a daylight-saving change the offset is the one at the converted instant. Central
    // European time gains its hour at 01:00 universal time on 2021-03-28 and gives it back at
    // 01:00 universal time on 2021-10-31.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    const int64_t spring = 1'616'893'200;  // 2021-03-28 01:00:00 UTC
    const int64_t autumn = 1'635'642'000;  // 2021-10-31 01:00:00 UTC
    struct Case {
        DateTime local;
        int64_t expected;
    } cases[] = {
        {{2021, 3, 28, 1, 30, 0, 0, DateTimeKind::Local}, spring - 1800},   // still winter time
        {{2021, 3, 28, 3, 30, 0, 0, DateTimeKind::Local}, spring + 1800},   // summer time
        {{2021, 10, 31, 1, 30, 0, 0, DateTimeKind::Local}, autumn - 5400},  // summer time
        {{2021, 10, 31, 4, 0, 0, 0, DateTimeKind::Local}, autumn + 7200},   // winter time
        {{2021, 7, 1, 12, 0, 0, 0, DateTimeKind::Local}, 1'625'133'600},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateTimeExtensions::GetUnixTime(c.local), c.expected)
            << c.local.month << "-" << c.local.day << " " << c.local.hour << ":" << c.local.minute;
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

}  // namespace
