#pragma once
// One GET over a plain TCP connection, moved on by Step without ever blocking: look the host up,
// connect (each address in turn), send the request, read the reply. No TLS, so a plain http
// request never loads the library that https needs.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/net/HttpReplyParser.h"
#include "engine/net/HttpResponse.h"
#include "engine/net/NameLookup.h"

namespace Engine {

// The parts of an "http://" URL that a plain transfer sends.
struct PlainUrl {
    std::string host;  // a name or an address, without brackets
    int port = 80;
    std::string hostHeader;  // as the Host header gives it
    std::string target;      // path and query, at least "/"

    // The URL read as plain http, when it is one of the simple form "http://host[:port][/path]"
    // this transfer takes; none for anything else (other schemes, user names, odd characters),
    // which is left to the full client.
    static std::optional<PlainUrl> Parse(std::string_view url);
};

class PlainHttpTransfer {
  public:
    using Headers = std::vector<std::pair<std::string, std::string>>;

    // Starts the transfer; `headers` are checked safe by the caller. `maxBodyBytes` 0: no limit.
    PlainHttpTransfer(PlainUrl url, const Headers& headers, size_t maxBodyBytes);
    ~PlainHttpTransfer();
    PlainHttpTransfer(const PlainHttpTransfer&) = delete;
    PlainHttpTransfer& operator=(const PlainHttpTransfer&) = delete;

    // Moves the transfer on as far as it goes without blocking; true once it has ended.
    bool Step();
    bool ended() const { return stage_ == Stage::Ended; }
    // What to poll while the transfer waits: a descriptor and its events (-1 once ended).
    std::pair<int, short> waitFor() const;

    // Once ended: the complete reply, or a failure.
    bool failed() const { return !failure_.empty(); }
    const std::string& failure() const { return failure_; }
    HttpResponse& response() { return parser_.response(); }

  private:
    enum class Stage { Resolving, Connecting, Sending, Receiving, Ended };

    void ConnectNext();
    bool ConnectDone();
    void Send();
    void Receive();
    void Fail(std::string text);
    void CloseSocket();

    PlainUrl url_;
    std::string request_;
    size_t sent_ = 0;
    NameLookup lookup_;
    size_t nextAddress_ = 0;
    std::string connectError_;
    int socket_ = -1;
    Stage stage_ = Stage::Resolving;
    HttpReplyParser parser_;
    std::string failure_;
};

}  // namespace Engine
