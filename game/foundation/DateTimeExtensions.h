#pragma once
// Calendar helpers on a date-time with a local, universal or unspecified marker.
#include <cstdint>
#include <optional>

enum class DateTimeKind { Unspecified, Utc, Local };

struct DateTime {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
    bool operator==(const DateTime&) const = default;
};

class DateTimeExtensions {
  public:
    static const DateTime UNIX_EPOCH;  // 1970-01-01 00:00:00.000, unspecified

    static int DaysInMonth(const DateTime& dt);
    // Day 1 of dt's month; time of day and marker kept.
    static DateTime BeginOfMonth(const DateTime& dt);
    // Last day of dt's month at 00:00:00, unspecified.
    static DateTime EndOfMonth(const DateTime& dt);
    // dt's date at 00:00:00, unspecified.
    static DateTime StripTime(const DateTime& dt);
    // base_date's date (0001-01-01 when none) with dt's hour, minute and second; unspecified.
    static DateTime StripDate(const DateTime& dt, std::optional<DateTime> base_date = std::nullopt);
    // Milliseconds since the start of dt's own day (0 to 86,399,999).
    static int GetMillSecond(const DateTime& dt);
    // Whether the two differ in year, month or day.
    static bool IsChangeDate(const DateTime& dt, const DateTime& targetDate);
    // Whole seconds from the epoch to dt in universal time; local and unspecified count as local.
    static int64_t GetUnixTime(const DateTime& dt);
};
