#pragma once
// The loopback stand-in for the game's servers: answers GETs with the JSON files under a root
// folder, from a background thread. Tests run it in-process and script replies per path.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace Loopback {

class LocalServer {
  public:
    // A scripted answer for one path, given instead of the file.
    struct Reply {
        int status = 200;
        std::string body;
        double delaySeconds = 0;  // wall-clock wait before answering; Stop cuts it short
        bool sendDate = true;
        std::string date;      // the "Date" value; empty means the current time
        bool endless = false;  // the body sent again and again until the client hangs up
    };

    // How long one read of a request may wait, how long the whole request may take to arrive,
    // and how many are served at once.
    static constexpr int kReadTimeoutSeconds = 2;
    static constexpr int kRequestDeadlineSeconds = 3;
    static constexpr size_t kWorkers = 64;

    LocalServer();
    // Stops the server if it is running.
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // Listens on host:port (port 0 picks a free one) and serves `root`; false when `root` is not
    // a folder, the address cannot be bound, or the server already runs.
    bool Start(const std::string& root, const std::string& host = "127.0.0.1", int port = 0);
    // Whether `host` (as given to Start) listens on loopback only.
    static bool IsLoopbackHost(const std::string& host);
    // The port listened on, or 0 when not running.
    int port() const { return port_; }
    // Stops listening, cuts scripted delays short and waits for the server thread; idempotent.
    void Stop();

    // Answers GETs of `path` (without query) with `reply` until cleared. Safe while running.
    void Script(const std::string& path, Reply reply);
    // Removes every scripted reply.
    void ClearScripts();
    // GET requests received for `path` (without query) since Start.
    size_t RequestCount(const std::string& path) const;

    // Receives one line per request ("GET /path 200"), query left out since it may hold
    // identifiers. Called from server threads, one call at a time. Set it before Start.
    std::function<void(const std::string& line)> requestLog;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
};

}  // namespace Loopback
