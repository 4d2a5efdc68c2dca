#pragma once
// Helpers for tests that talk real HTTP to a loopback LocalServer: replies come from another
// thread, so these poll with short real sleeps, always bounded.
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "app/server/LocalServer.h"
#include "engine/net/HttpClient.h"

namespace TestSupport {

// Runs `step` with short real sleeps until `done()` holds or `limitSeconds` of wall time pass.
// True when `done()` held.
inline bool WaitUntil(const std::function<void()>& step, const std::function<bool()>& done,
                      double limitSeconds = 5.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    while (true) {
        step();
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Polls `client` at engine time `now` until `done()` holds (bounded as WaitUntil).
inline bool PollUntil(Engine::HttpClient& client, const std::function<bool()>& done,
                      double now = 0.0, double limitSeconds = 5.0) {
    return WaitUntil([&] { client.Poll(now); }, done, limitSeconds);
}

// GETs `url` without a time limit and waits for the reply; none when nothing came in time.
inline std::optional<Engine::HttpResponse> Fetch(Engine::HttpClient& client, const std::string& url,
                                                 double limitSeconds = 5.0) {
    std::optional<Engine::HttpResponse> reply;
    const auto id = client.Get(url, {}, 0, [&](const Engine::HttpResponse& r) { reply = r; });
    const bool arrived = PollUntil(
        client, [&] { return reply.has_value(); }, 0.0, limitSeconds);
    if (arrived) return reply;
    client.Cancel(id);
    client.Poll(0.0);  // delivers the cancellation while `reply` still exists
    return std::nullopt;
}

// The address of `path` (which may hold a query) on a running server.
inline std::string UrlOf(const Loopback::LocalServer& server, const std::string& path) {
    return "http://127.0.0.1:" + std::to_string(server.port()) + path;
}

// A port nothing listens on: a server's port just after it stopped.
inline int ClosedPort() {
    Loopback::LocalServer probe;
    if (!probe.Start(std::filesystem::temp_directory_path().string())) return 0;
    const int port = probe.port();
    probe.Stop();
    return port;
}

}  // namespace TestSupport
