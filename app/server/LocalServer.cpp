#include "app/server/LocalServer.h"

#include <fcntl.h>
#include <httplib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "app/server/ServedPath.h"
#include "engine/storage/FileRead.h"

// Debian's httplib is a compiled library whose types change layout with these switches, so this
// file must see the same ones (from pkg-config cpp-httplib) or it would corrupt memory.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#error "compile with the flags of pkg-config cpp-httplib"
#endif

namespace Loopback {

namespace {

// Builds the date from fixed English names, so the locale cannot change it; time 0 gives "Thu, 01
// Jan 1970 00:00:00 GMT". gmtime_r fills a local struct, which matters because handlers may run at
// the same time.
std::string FormatHttpDate(std::time_t when) {
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm utc{};
    gmtime_r(&when, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[utc.tm_wday],
                  utc.tm_mday, kMonths[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min,
                  utc.tm_sec);
    return text;
}

// A decoded path may hold line breaks; keep each request on one log line.
std::string Printable(std::string text) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and UTF-8 text
    // would turn into question marks.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return text;
}

constexpr const char* kJson = "application/json";

int PortOf(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return -1;
}

// httplib limits each read of a request, not the whole of it: a client sending a byte just within
// the limit would hold a worker for ever. This pool of workers cuts off every connection whose
// request has not reached a handler by the deadline. httplib hands a task over right after each
// accept without its socket, so the pool finds the socket itself: the one connection to the
// server's port it does not hold yet.
class DeadlinePool : public httplib::TaskQueue {
  public:
    DeadlinePool(size_t workers, int port, std::chrono::milliseconds deadline)
        : port_(port), deadline_(deadline), pool_(workers), watchdog_([this] { Watch(); }) {}
    ~DeadlinePool() override { StopWatching(); }
    DeadlinePool(const DeadlinePool&) = delete;
    DeadlinePool& operator=(const DeadlinePool&) = delete;

    void enqueue(std::function<void()> fn) override {
        auto c = std::make_shared<Connection>();
        c->due = std::chrono::steady_clock::now() + deadline_;
        {
            std::lock_guard lock(mutex_);
            Adopt(*c);
            if (c->fd >= 0) open_.push_back(c);
        }
        pool_.enqueue([this, c, fn = std::move(fn)] {
            current_ = c.get();
            fn();
            current_ = nullptr;
            std::lock_guard lock(mutex_);
            std::erase(open_, c);
            if (c->fd >= 0) ::close(c->fd);
        });
    }

    void shutdown() override {
        pool_.shutdown();
        StopWatching();
    }

    // Called by a handler, on its worker's thread: its request has arrived.
    static void Arrived() {
        if (current_) current_->arrived = true;
    }

  private:
    struct Connection {
        int fd = -1;  // a duplicate of ours: its number cannot go to another client while held
        ino_t inode = 0;
        std::chrono::steady_clock::time_point due;
        std::atomic<bool> arrived{false};
        bool cut = false;
    };

    // Under mutex_, on the accepting thread, before the connection's task runs.
    void Adopt(Connection& c) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
            const std::string name = entry.path().filename().string();
            if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
            const int fd = std::stoi(name);
            struct stat st {};
            if (::fstat(fd, &st) != 0 || !S_ISSOCK(st.st_mode)) continue;
            sockaddr_storage self{}, peer{};
            socklen_t selfSize = sizeof self, peerSize = sizeof peer;
            if (::getsockname(fd, reinterpret_cast<sockaddr*>(&self), &selfSize) != 0 ||
                PortOf(self) != port_ ||
                ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0)
                continue;  // not a connection to this server (the listener has no peer)
            const bool held = std::any_of(open_.begin(), open_.end(),
                                          [&](const auto& o) { return o->inode == st.st_ino; });
            if (held) continue;
            c.fd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
            c.inode = st.st_ino;
            return;
        }
    }

    void Watch() {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            wake_.wait_for(lock, std::chrono::milliseconds(50));
            const auto now = std::chrono::steady_clock::now();
            for (const auto& c : open_) {
                if (c->cut || c->arrived || now < c->due) continue;
                ::shutdown(c->fd, SHUT_RDWR);
                c->cut = true;
            }
        }
    }

    void StopWatching() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (watchdog_.joinable()) watchdog_.join();
    }

    static thread_local Connection* current_;
    const int port_;
    const std::chrono::milliseconds deadline_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<std::shared_ptr<Connection>> open_;
    bool stopping_ = false;
    httplib::ThreadPool pool_;
    std::thread watchdog_;  // last: it starts once the rest is made
};

thread_local DeadlinePool::Connection* DeadlinePool::current_ = nullptr;

}  // namespace

struct LocalServer::Impl {
    std::filesystem::path root;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    std::atomic<bool> listenEnded{false};
    std::function<void(const std::string&)> log;
    std::mutex logMutex;

    mutable std::mutex mutex;  // guards what follows
    std::condition_variable wake;
    bool stopping = false;
    std::map<std::string, Reply> scripts;
    std::map<std::string, size_t> counts;

    void Handle(const httplib::Request& request, httplib::Response& response) {
        std::optional<Reply> scripted;
        {
            std::lock_guard lock(mutex);
            ++counts[request.path];
            if (const auto it = scripts.find(request.path); it != scripts.end())
                scripted = it->second;
        }
        const std::string now = FormatHttpDate(std::time(nullptr));
        if (scripted) {
            WaitUnlessStopping(scripted->delaySeconds);
            response.status = scripted->status;
            if (scripted->endless && !scripted->body.empty()) {
                response.set_chunked_content_provider(
                    kJson, [this, body = scripted->body](size_t, httplib::DataSink& sink) {
                        return !Stopping() && sink.write(body.data(), body.size());
                    });
            } else {
                response.set_content(scripted->body, kJson);
            }
            if (scripted->sendDate)
                response.set_header("Date", scripted->date.empty() ? now : scripted->date);
            return;
        }
        response.set_header("Date", now);
        const auto file = ResolveServedPath(root, request.path);
        if (!file) {
            response.status = 400;
            return;
        }
        const auto text = file->extension() == ".json"
                              ? Engine::ReadFile(file->string(), Engine::kMaxTextFileBytes)
                              : std::nullopt;
        if (!text) {
            response.status = 404;
            return;
        }
        response.status = 200;
        response.set_content(*text, kJson);
    }

    bool Stopping() const {
        std::lock_guard lock(mutex);
        return stopping;
    }

    void WaitUnlessStopping(double seconds) {
        // Written as a negation so that NaN returns at once too, like zero and negative delays.
        if (!(seconds > 0)) return;
        std::unique_lock lock(mutex);
        // The predicate ignores spurious wakeups and returns immediately when Stop has already set
        // the flag.
        wake.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopping; });
    }

    void Record(const httplib::Request& request, const httplib::Response& response) {
        if (!log) return;
        const std::string line =
            request.method + " " + Printable(request.path) + " " + std::to_string(response.status);
        std::lock_guard lock(logMutex);
        log(line);
    }
};

LocalServer::LocalServer() : impl_(std::make_unique<Impl>()) {}

LocalServer::~LocalServer() { Stop(); }

bool LocalServer::Start(const std::string& root, const std::string& host, int port) {
    if (impl_->server || port < 0 || port > 65535) return false;
    std::error_code error;
    const auto folder = std::filesystem::canonical(root, error);
    if (error || !std::filesystem::is_directory(folder, error)) return false;

    auto server = std::make_unique<httplib::Server>();
    // One request per connection and a short idle wait, so Stop never waits on an idle client.
    server->set_keep_alive_max_count(1);
    server->set_keep_alive_timeout(1);
    // A client that sends its request slowly holds a worker while it does: a short limit on
    // each read and on the whole request, and workers enough that a few such clients leave the
    // rest answered.
    server->set_read_timeout(kReadTimeoutSeconds);
    // httplib's default shares the port with any other listener (SO_REUSEPORT), so a second
    // server on a taken port would split the traffic instead of failing.
    server->set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    Impl* impl = impl_.get();
    server->Get(".*", [impl](const httplib::Request& request, httplib::Response& response) {
        DeadlinePool::Arrived();
        impl->Handle(request, response);
    });
    server->set_logger([impl](const httplib::Request& request, const httplib::Response& response) {
        impl->Record(request, response);
    });
    const int bound =
        port == 0 ? server->bind_to_any_port(host) : (server->bind_to_port(host, port) ? port : -1);
    if (bound <= 0) return false;
    server->new_task_queue = [bound] {
        return new DeadlinePool(kWorkers, bound, std::chrono::seconds(kRequestDeadlineSeconds));
    };

    impl->root = folder;
    impl->log = requestLog;
    {
        std::lock_guard lock(impl->mutex);
        impl->stopping = false;
        impl->counts.clear();
    }
    impl->listenEnded = false;
    httplib::Server* listening = server.get();
    impl->thread = std::thread([impl, listening] {
        listening->listen_after_bind();
        impl->listenEnded = true;
    });
    // stop() is ignored until the accept loop runs, so do not return before it does.
    while (!listening->is_running() && !impl->listenEnded)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    impl->server = std::move(server);
    if (impl->listenEnded) {
        Stop();
        return false;
    }
    port_ = bound;
    return true;
}

void LocalServer::Stop() {
    if (!impl_->server) return;
    {
        // Setting the flag under the mutex keeps a handler from missing the wakeup between testing
        // the flag and going to sleep.
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->wake.notify_all();
    impl_->server->stop();
    // The thread still uses the server object until it ends, so the join has to come before the
    // reset.
    impl_->thread.join();
    impl_->server.reset();
    port_ = 0;
}

bool LocalServer::IsLoopbackHost(const std::string& host) {
    return host == "localhost" || host == "::1" || host == "[::1]" || host.starts_with("127.");
}

void LocalServer::Script(const std::string& path, Reply reply) {
    std::lock_guard lock(impl_->mutex);
    impl_->scripts[path] = std::move(reply);
}

void LocalServer::ClearScripts() {
    std::lock_guard lock(impl_->mutex);
    impl_->scripts.clear();
}

size_t LocalServer::RequestCount(const std::string& path) const {
    std::lock_guard lock(impl_->mutex);
    // find is used so that asking about a path does not add an entry; a path not requested gives
    // 0.
    const auto it = impl_->counts.find(path);
    return it == impl_->counts.end() ? 0 : it->second;
}

}  // namespace Loopback
