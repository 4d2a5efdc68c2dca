/*
 * Performs one HTTP GET as a coroutine and reports the body together with the server's time.
 * Request starts _Request, which sends the GET and then waits in CheckTimeOut until a reply is
 * stored or the time limit passes. The HTTP callback and the waiting coroutine share one Pending
 * object, and the callback does no more than store the reply there; the outcome is decided after
 * the wait. The Date header is parsed strictly, with the device clock as fallback.
 */
#include "game/config/RequestDataManager.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/core/World.h"
#include "engine/net/HttpClient.h"

namespace App::Core::Manager {

ENGINE_REGISTER_COMPONENT(RequestDataManager, "App.Core.Manager.RequestDataManager");

namespace {

// std::tm counts years from 1900 and months from 0, so 94 and 10 become 1994 and 11. The fields
// must already be local time, since the result is marked Local.
DateTime FromTm(const std::tm& t, int millisecond) {
    DateTime dt;
    dt.year = t.tm_year + 1900;
    dt.month = t.tm_mon + 1;
    dt.day = t.tm_mday;
    dt.hour = t.tm_hour;
    dt.minute = t.tm_min;
    dt.second = t.tm_sec;
    dt.millisecond = millisecond;
    dt.kind = DateTimeKind::Local;
    return dt;
}

// The match is case-sensitive. For months the index is already the tm_mon value: "Nov" gives 10.
int IndexOf(const char* word, const char* const* names, int count) {
    for (int i = 0; i < count; ++i)
        if (std::strcmp(word, names[i]) == 0) return i;
    return -1;
}

}  // namespace

void RequestDataManager::Request(const std::string& url, Success success, Failed failed) {
    _Request(url, std::move(success), std::move(failed)).RunOn(*this);
}

// The parameters are taken by value because the coroutine goes on after the caller's own strings
// and functions may be gone.
Engine::Task<> RequestDataManager::_Request(std::string url, Success success, Failed failed) {
    // Checked again after the wait, during which this component may be destroyed. `http` is
    // fetched beforehand for the same reason: the cancel must not go through a dead component.
    Engine::Ref<RequestDataManager> self(this);
    Engine::HttpClient& http = world().http();
    // Shared with the callback, so a reply that comes after the wait has ended still writes to
    // live memory.
    auto request = std::make_shared<Pending>();
    // No limit on the client: the wait below is the one limit, as the game measures it.
    request->id = http.Get(
        url, {}, 0,
        [request](const Engine::HttpResponse& r) {
            if (!request->reply) request->reply = r;
        },
        kMaxBodyBytes);
    const bool arrived = co_await CheckTimeOut(request, kTimeOutMs);
    // With the manager gone the request is cancelled and neither callback is run.
    if (!self) {
        http.Cancel(request->id);
        co_return;
    }
    if (!arrived) {
        http.Cancel(request->id);
        if (failed) failed();
        co_return;
    }
    const Engine::HttpResponse& reply = *request->reply;
    if (!reply.ok()) {
        world().log().Error("Request Error: " + reply.errorText);
        if (failed) failed();
        co_return;
    }
    // A missing or malformed date does not fail the download; the device's clock stands in for it.
    std::optional<DateTime> serverTime;
    if (auto date = reply.Header("Date")) serverTime = ParseHttpDate(*date);
    if (success) success(serverTime ? *serverTime : LocalNow(), reply.body);
}

Engine::Task<bool> RequestDataManager::CheckTimeOut(std::shared_ptr<Pending> request, long ms) {
    Engine::World& w = world();
    const double start = w.realtimeSinceStartup();
    const double limit = static_cast<double>(ms) / 1000.0;
    // A named awaiter: GCC 12 destroys a temporary one in co_await twice.
    Engine::WaitUntil wait{[&w, request, start, limit] {
        return request->reply || w.realtimeSinceStartup() - start >= limit;
    }};
    co_await wait;
    // The reply decides, not the clock: one found in the same check in which the limit is reached
    // still counts as arrived.
    co_return request->reply.has_value();
}

std::optional<DateTime> RequestDataManager::ParseHttpDate(const std::string& text) {
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kLongDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                            "Thursday", "Friday", "Saturday"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Each buffer is one longer than the width in its scan pattern, to leave room for the
    // terminator.
    char day[10] = {}, month[4] = {}, zone[4] = {};
    int mday = 0, year = 0, hour = 0, minute = 0, second = 0, used = 0;
    auto whole = [&](int fields, int expected) {
        return fields == expected && static_cast<size_t>(used) == text.size();
    };
    // The forms are tried in turn. "Sunday, 06-Nov-94 08:49:37 GMT" stops the first pattern after
    // "Sun", where a comma is expected, and the second reads all eight fields. `%n` comes last and
    // is not counted as a field, so `used` is set only when everything before it matched.
    const char* s = text.c_str();
    bool gmt = true;
    // The widths bound every number and `whole` checks the field count and that the whole text
    // was read, which is what the strtol family would add.
    // NOLINTBEGIN(cert-err34-c)
    if (whole(std::sscanf(s, "%3[A-Za-z], %2d %3[A-Za-z] %4d %2d:%2d:%2d %3[A-Z]%n", day, &mday,
                          month, &year, &hour, &minute, &second, zone, &used),
              8)) {
        if (IndexOf(day, kDays, 7) < 0) return std::nullopt;  // IMF-fixdate
    } else if (whole(std::sscanf(s, "%9[A-Za-z], %2d-%3[A-Za-z]-%2d %2d:%2d:%2d %3[A-Z]%n", day,
                                 &mday, month, &year, &hour, &minute, &second, zone, &used),
                     8)) {
        // The obsolete RFC 850 form, with a two-digit year: 70 to 99 are 19xx, the rest 20xx.
        if (IndexOf(day, kLongDays, 7) < 0 || year < 0) return std::nullopt;
        year += year >= 70 ? 1900 : 2000;
    } else if (whole(std::sscanf(s, "%3[A-Za-z] %3[A-Za-z] %2d %2d:%2d:%2d %4d%n", day, month,
                                 &mday, &hour, &minute, &second, &year, &used),
                     7)) {
        if (IndexOf(day, kDays, 7) < 0) return std::nullopt;  // asctime, always universal time
        gmt = false;
    } else {
        return std::nullopt;
    }
    // NOLINTEND(cert-err34-c)
    const int mon = IndexOf(month, kMonths, 12);
    // The asctime form carries no zone, hence the `gmt` flag. The weekday had to be a known name
    // but is not compared with the date.
    if (mon < 0 || (gmt && std::strcmp(zone, "GMT") != 0)) return std::nullopt;
    std::tm utc{};
    utc.tm_year = year - 1900;
    utc.tm_mon = mon;
    utc.tm_mday = mday;
    utc.tm_hour = hour;
    utc.tm_min = minute;
    utc.tm_sec = second;
    // timegm reads the fields as universal time; mktime would take them as the device's zone and
    // shift the result.
    const std::time_t t = timegm(&utc);
    // timegm normalises out-of-range fields (31 Feb, 25:00); a date it had to move is malformed.
    std::tm check{};
    // Compared with the parsed numbers, not with `utc`, because timegm may rewrite its argument. A
    // leap second (:60) is refused too, as it turns into second 0 of the next minute.
    if (!gmtime_r(&t, &check) || check.tm_year != year - 1900 || check.tm_mon != mon ||
        check.tm_mday != mday || check.tm_hour != hour || check.tm_min != minute ||
        check.tm_sec != second)
        return std::nullopt;
    std::tm local{};
    if (!localtime_r(&t, &local)) return std::nullopt;
    return FromTm(local, 0);
}

DateTime RequestDataManager::LocalNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    // Taken from the same `now` as the seconds, so both parts describe one instant; the remainder
    // is 0 to 999.
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm local{};
    localtime_r(&t, &local);
    return FromTm(local, static_cast<int>(ms));
}

}  // namespace App::Core::Manager
