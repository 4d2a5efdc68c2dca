#pragma once
// HTTP GET driven by the frame loop: nothing blocks and every reply is handed over inside Poll, on
// the thread that calls it. Plain http of the simple form goes over the engine's own connection;
// https (and anything else) over libcurl, which is loaded with the first such request.
//
// Time limits run on the clock the host passes to Poll, not on the wall clock, so a test can time
// a request out by stepping the clock. A request made with limit L starts its clock at the engine
// time of the last Poll (or SetNow) before it was made, and fails with Timeout in the first Poll
// whose time is at least that start plus L. A reply that completes in the same Poll wins over the
// time-out.
//
// Every request's callback runs exactly once, inside a Poll, unless the client is destroyed first.
// Peer and host certificates are always verified, redirects are not followed, and only http and
// https are allowed. The client logs nothing.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/HttpResponse.h"

namespace Engine {

using RequestId = uint64_t;  // 0 is never a request

class HttpClient {
  public:
    using Headers = std::vector<std::pair<std::string, std::string>>;
    using Callback = std::function<void(const HttpResponse&)>;

    // Where plain http goes: over the engine's own connection, or through libcurl as https does
    // (so the https path's handling can be tried on a loopback server).
    enum class PlainHttp { Own, Library };

    explicit HttpClient(PlainHttp plain = PlainHttp::Own);
    // Aborts every transfer still running; no callback is called.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a GET of `url` with extra request headers; `done` runs in a later Poll. A limit of 0
    // or less (or not finite) means no time limit. A body growing past `maxBodyBytes` (0: no
    // limit) aborts the transfer as a Connection failure. Never calls `done` from within Get.
    RequestId Get(const std::string& url, const Headers& headers, double timeoutSeconds,
                  Callback done, size_t maxBodyBytes = 0);
    // Advances every transfer without blocking, fails those past their limit at `nowSeconds`
    // (engine real time), then calls the callbacks of the requests that ended, oldest first.
    // Callbacks may start or cancel requests; those started run from the next Poll on.
    void Poll(double nowSeconds);
    // Blocks for at most `maxSeconds` of wall time until a transfer on the wire moves (data
    // arrives or it ends); returns at once when none is on the wire or a reply awaits its Poll.
    // Delivers nothing: for a host loop that would otherwise sleep while requests are pending.
    void Wait(double maxSeconds);
    // Sets the engine time that new requests start their limit from, without polling.
    void SetNow(double nowSeconds) { now_ = nowSeconds; }
    // Aborts a request at once; its callback gets a Cancelled reply in the next Poll, or later in
    // the Poll that is running. Unknown or already delivered ids are ignored.
    void Cancel(RequestId id);
    // The errorText of a reply cut off past `maxBodyBytes`.
    static std::string TooLargeText(size_t maxBodyBytes) {
        return "Reply larger than " + std::to_string(maxBodyBytes) + " bytes";
    }
    // Requests whose callback has not run yet.
    size_t pending() const { return requests_.size(); }

    // Answers a request in-process instead of over the wire; none leaves it unanswered.
    using Responder = std::function<std::optional<HttpResponse>(const std::string& url)>;
    // From now on every request is answered by `answer`, its reply delivered in the next Poll:
    // for runs that must not touch the network and must not depend on reply timing.
    void SetResponder(Responder answer) { responder_ = std::move(answer); }

  private:
    struct Request;
    void* Multi();
    bool StepPlain(Request& request);
    void Finish(Request& request, HttpResponse response);
    void HarvestCompleted();
    void ExpireOverdue();
    void DeliverFinished();

    PlainHttp plainHttp_;
    void* multi_ = nullptr;  // CURLM*, kept out of this header; made with the first curl transfer
    double now_ = 0.0;
    RequestId nextId_ = 1;
    std::map<RequestId, std::unique_ptr<Request>> requests_;  // ordered by id, i.e. by age
    Responder responder_;
};

}  // namespace Engine
