#pragma once
// Runs downloads on the frame loop: one GET per call, bounded by a time limit on the engine clock,
// answered on the main thread with the server's time and the body, or with a failure.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/net/HttpClient.h"
#include "engine/tasks/Task.h"
#include "game/foundation/DateTimeExtensions.h"
#include "game/foundation/Singleton.h"

namespace App::Core::Manager {

class RequestDataManager : public Singleton<RequestDataManager> {
  public:
    using Success = std::function<void(const DateTime& serverTime, const std::string& body)>;
    using Failed = std::function<void()>;

    // The time limit of one download, in milliseconds of engine real time.
    static constexpr long kTimeOutMs = 5000;
    // The largest body accepted, far above any real tuning file; a larger reply is an error.
    static constexpr size_t kMaxBodyBytes = 1 << 20;

    // The download routine: GET `url`; exactly one of `success` (server time in local time, body)
    // or `failed` runs, in a later frame. An error logs one "Request Error: " line; the time limit
    // fails without a line.
    Engine::Task<> _Request(std::string url, Success success, Failed failed);
    // Starts _Request and lets it run by itself.
    void Request(const std::string& url, Success success, Failed failed);

    // A request in flight: the reply once it has come.
    struct Pending {
        Engine::RequestId id = 0;
        std::optional<Engine::HttpResponse> reply;
    };
    // Waits until the reply has come or `ms` milliseconds of engine real time have passed since
    // the call; true when the reply came in time.
    Engine::Task<bool> CheckTimeOut(std::shared_ptr<Pending> request, long ms);

    // The server's "Date" header in local time, in any of the three forms HTTP allows:
    // "Sun, 06 Nov 1994 08:49:37 GMT", "Sunday, 06-Nov-94 08:49:37 GMT" or
    // "Sun Nov  6 08:49:37 1994"; none when malformed.
    static std::optional<DateTime> ParseHttpDate(const std::string& text);
    // The device's current local time.
    static DateTime LocalNow();
};

}  // namespace App::Core::Manager
