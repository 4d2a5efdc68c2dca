#include "game/foundation/DateTimeExtensions.h"

#include <ctime>

namespace {
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
}  // namespace

const DateTime DateTimeExtensions::UNIX_EPOCH{1970, 1, 1, 0, 0, 0, 0, DateTimeKind::Unspecified};

int DateTimeExtensions::DaysInMonth(const DateTime& dt) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Months outside 1 to 12 wrap around the year, never reading outside the table.
    const int index = ((dt.month - 1) % 12 + 12) % 12;
    return index == 1 && IsLeap(dt.year) ? 29 : kDays[index];
}

DateTime DateTimeExtensions::BeginOfMonth(const DateTime& dt) {
    DateTime r = dt;
    r.day = 1;
    return r;
}

DateTime DateTimeExtensions::EndOfMonth(const DateTime& dt) {
    return {dt.year, dt.month, DaysInMonth(dt), 0, 0, 0, 0, DateTimeKind::Unspecified};
}

DateTime DateTimeExtensions::StripTime(const DateTime& dt) {
    return {dt.year, dt.month, dt.day, 0, 0, 0, 0, DateTimeKind::Unspecified};
}

DateTime DateTimeExtensions::StripDate(const DateTime& dt, std::optional<DateTime> base_date) {
    DateTime base = base_date.value_or(DateTime{});
    return {base.year, base.month, base.day, dt.hour,
            dt.minute, dt.second,  0,        DateTimeKind::Unspecified};
}

int DateTimeExtensions::GetMillSecond(const DateTime& dt) {
    return dt.hour * 3600000 + dt.minute * 60000 + dt.second * 1000 + dt.millisecond;
}

bool DateTimeExtensions::IsChangeDate(const DateTime& dt, const DateTime& targetDate) {
    return dt.year != targetDate.year || dt.month != targetDate.month || dt.day != targetDate.day;
}

int64_t DateTimeExtensions::GetUnixTime(const DateTime& dt) {
    int64_t seconds =
        DaysFromCivil(dt.year, static_cast<unsigned>(dt.month), static_cast<unsigned>(dt.day)) *
            86400 +
        int64_t{dt.hour} * 3600 + int64_t{dt.minute} * 60 + dt.second;
    if (dt.kind != DateTimeKind::Utc) {
        // The offset must be the one in force at the converted instant: taken at the wall-clock
        // reading instead, it is an hour off next to a daylight-saving change.
        auto offsetAt = [](int64_t instant) {
            std::time_t t = static_cast<std::time_t>(instant);
            std::tm local{};
            localtime_r(&t, &local);
            return static_cast<int64_t>(local.tm_gmtoff);
        };
        seconds -= offsetAt(seconds - offsetAt(seconds));
    }
    // Milliseconds dropped toward zero: -0.5 s is 0, not -1.
    if (seconds < 0 && dt.millisecond > 0) ++seconds;
    return seconds;
}
