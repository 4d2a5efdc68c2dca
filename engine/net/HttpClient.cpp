/*
 * Runs GET requests without blocking the game: Get registers a request and starts it, Poll
 * advances the transfers, and callbacks run only at the end of Poll. A request is answered by the
 * responder if one is set, else by a PlainHttpTransfer or by curl's multi handle. However it ends,
 * it goes through Finish, which releases the transfer and keeps the response until DeliverFinished
 * hands it over. Wait may be called between Polls to sleep until there is something to do.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>
#include <poll.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/net/HttpReplyParser.h"
#include "engine/net/HttpText.h"
#include "engine/net/PlainHttpTransfer.h"

namespace Engine {

namespace {

// curl's global state is set up once and torn down at exit, after every client is gone.
struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};

void EnsureCurlGlobal() { static CurlGlobal global; }

CURLM* AsMulti(void* multi) { return static_cast<CURLM*>(multi); }

// A header that would let a caller's text end the line and start another is refused.
bool IsSafeHeader(const std::string& name, const std::string& value) {
    // The explicit length keeps the NUL in the set; a view made from the bare literal would stop
    // before it.
    if (name.empty() || name.find_first_of(std::string_view(":\r\n\0", 4)) != name.npos)
        return false;
    return value.find_first_of(std::string_view("\r\n\0", 3)) == value.npos;
}

HttpResponse Failure(HttpError error, std::string text) {
    HttpResponse response;
    response.error = error;
    response.errorText = std::move(text);
    return response;
}

// The library takes the first of a list of lengths; one that disagrees frames no reply we trust.
// The library frames by a coding wherever it comes, so any coding lets the lengths pass.
bool LengthsTrusted(const HttpResponse& r) {
    const DeclaredLength declared = DeclaredLengthOf(r.status, r.headers);
    return declared.noBody || declared.coding || declared.agree;
}

// A complete reply, an error one when its status says so.
HttpResponse Completed(HttpResponse response) {
    // The body and headers are kept beside the error. Redirects are not followed, so a 302 reaches
    // the caller as a reply without an error.
    if (response.status >= 400) {
        response.error = HttpError::HttpStatus;
        response.errorText = "HTTP " + std::to_string(response.status);
    }
    return response;
}

}  // namespace

struct HttpClient::Request {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;                      // null once the transfer has ended
    std::unique_ptr<PlainHttpTransfer> plain;  // instead of `easy`; null once ended
    curl_slist* headerList = nullptr;
    Callback done;
    double deadline = std::numeric_limits<double>::infinity();
    bool finished = false;
    HttpResponse response;  // fills while the transfer runs
    size_t maxBody = 0;     // 0: no limit
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Request() { Detach(); }

    // Can be called repeatedly, since each pointer is nulled: Finish calls it, and the destructor
    // does again. The easy handle leaves the multi handle before its cleanup, and the header list
    // goes last because curl uses it without copying.
    void Detach() {
        plain.reset();
        if (easy) {
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
            easy = nullptr;
        }
        if (headerList) curl_slist_free_all(headerList);
        headerList = nullptr;
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* self) {
        auto* r = static_cast<Request*>(self);
        const size_t n = size * count;
        // Stops the transfer rather than holding a reply of any size in memory.
        if (r->maxBody > 0 && r->response.body.size() + n > r->maxBody) {
            r->tooLarge = true;
            // Taking fewer bytes than offered makes curl abort with a write error; tooLarge lets
            // HarvestCompleted report the real reason.
            return 0;
        }
        r->response.body.append(data, n);
        return n;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
        auto& headers = static_cast<Request*>(self)->response.headers;
        const std::string_view line(data, size * count);
        if (line.starts_with("HTTP/")) {
            headers.clear();  // a new reply block (after an interim reply): only the last counts
        } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
            headers.emplace_back(TrimHttpSpace(line.substr(0, colon)),
                                 TrimHttpSpace(line.substr(colon + 1)));
        }
        // The whole size is returned even for lines that were skipped, such as the blank one
        // ending the block, as anything less would abort the transfer.
        return size * count;
    }
};

HttpClient::HttpClient(PlainHttp plain) : plainHttp_(plain) {}

HttpClient::~HttpClient() {
    // Must come before the multi handle's cleanup, as the easy handles have to be removed from it
    // first.
    requests_.clear();  // each request detaches its transfer; no callback runs
    if (multi_) curl_multi_cleanup(AsMulti(multi_));
}

// Created on first use, so a client whose requests are all plain or answered by the responder
// never sets up curl.
void* HttpClient::Multi() {
    if (!multi_) {
        EnsureCurlGlobal();
        multi_ = curl_multi_init();
    }
    return multi_;
}

RequestId HttpClient::Get(const std::string& url, const Headers& headers, double timeoutSeconds,
                          Callback done, size_t maxBodyBytes) {
    const RequestId id = nextId_++;
    auto request = std::make_unique<Request>();
    Request& r = *request;
    // The map owns the request through a pointer, so `r`, also handed to curl below, stays valid
    // as other requests come and go.
    requests_.emplace(id, std::move(request));
    r.done = std::move(done);
    r.maxBody = maxBodyBytes;
    // Counted from the time given to the latest Poll, not from a clock read here. A timeout that
    // is zero, negative or not finite leaves the deadline at infinity.
    if (std::isfinite(timeoutSeconds) && timeoutSeconds > 0) r.deadline = now_ + timeoutSeconds;

    for (const auto& [name, value] : headers) {
        if (!IsSafeHeader(name, value)) {
            // A refused request still gets an id, and its callback runs in the next Poll, never
            // inside Get.
            Finish(r, Failure(HttpError::Connection, "Invalid request header"));
            return id;
        }
    }
    // c_str() below would cut the URL short at a NUL and fetch something else.
    if (url.find('\0') != std::string::npos) {
        Finish(r, Failure(HttpError::Connection, "Invalid URL"));
        return id;
    }
    if (responder_) {
        // With no reply from the responder the request stays pending, until it is cancelled or its
        // deadline passes.
        if (std::optional<HttpResponse> reply = responder_(url)) Finish(r, std::move(*reply));
        return id;
    }
    if (plainHttp_ == PlainHttp::Own) {
        // A URL that Parse does not accept falls through to curl.
        if (std::optional<PlainUrl> plain = PlainUrl::Parse(url)) {
            r.plain = std::make_unique<PlainHttpTransfer>(std::move(*plain), headers, maxBodyBytes);
            StepPlain(r);  // connects at once: the reply can come by the next Poll
            return id;
        }
    }
    r.multi = AsMulti(Multi());
    for (const auto& [name, value] : headers)
        r.headerList = curl_slist_append(r.headerList, (name + ": " + value).c_str());
    r.easy = curl_easy_init();
    if (!r.easy || !r.multi) {
        Finish(r, Failure(HttpError::Connection, "Could not create the transfer"));
        return id;
    }
    curl_easy_setopt(r.easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(r.easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(r.easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(r.easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(r.easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(r.easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Signals would reach the game's other threads; the threaded resolver needs none.
    curl_easy_setopt(r.easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(r.easy, CURLOPT_HTTPHEADER, r.headerList);
    curl_easy_setopt(r.easy, CURLOPT_WRITEFUNCTION, &Request::OnBody);
    curl_easy_setopt(r.easy, CURLOPT_WRITEDATA, &r);
    curl_easy_setopt(r.easy, CURLOPT_HEADERFUNCTION, &Request::OnHeader);
    curl_easy_setopt(r.easy, CURLOPT_HEADERDATA, &r);
    curl_easy_setopt(r.easy, CURLOPT_ERRORBUFFER, r.errorBuffer);
    // Lets HarvestCompleted get from a finished easy handle back to its request.
    curl_easy_setopt(r.easy, CURLOPT_PRIVATE, &r);
    // Adding the handle sends nothing yet; the transfer moves when Poll or Wait next calls
    // curl_multi_perform.
    if (curl_multi_add_handle(r.multi, r.easy) != CURLM_OK)
        Finish(r, Failure(HttpError::Connection, "Could not start the transfer"));
    return id;
}

void HttpClient::Poll(double nowSeconds) {
    now_ = nowSeconds;
    // Finish neither erases entries nor runs callbacks, so the map can be walked while requests
    // end.
    for (auto& [id, request] : requests_)
        if (request->plain) StepPlain(*request);
    if (multi_) {
        int running = 0;
        curl_multi_perform(AsMulti(multi_), &running);
        HarvestCompleted();
    }
    // Comes after the transfers are stepped, so a reply completed in this Poll wins over a
    // deadline passed at the same time.
    ExpireOverdue();
    DeliverFinished();
}

void HttpClient::Wait(double maxSeconds) {
    std::vector<pollfd> plainWaits;
    plainWaits.reserve(requests_.size());
    size_t onWire = 0;  // curl's
    for (const auto& [id, r] : requests_) {
        // One that ended just now waits for its Poll.
        if (r->finished || (r->plain && StepPlain(*r))) return;
        if (r->plain) {
            const auto [fd, events] = r->plain->waitFor();
            plainWaits.push_back({fd, events, 0});
        }
        onWire += r->easy != nullptr;
    }
    // Seconds to milliseconds, at most a minute: 0.25 gives 250, and a negative wait gives 0.
    const int ms = static_cast<int>(std::clamp(maxSeconds * 1000.0, 0.0, 60000.0));
    // Without a curl transfer the multi handle may not exist, so the sockets are polled directly.
    // With no sockets either, this returns at once without sleeping.
    if (onWire == 0) {
        if (!plainWaits.empty()) ::poll(plainWaits.data(), plainWaits.size(), ms);
        return;
    }
    int running = 0;
    curl_multi_perform(AsMulti(multi_), &running);
    // Fewer running than were on the wire means one has just ended, and its result waits for Poll
    // to harvest it.
    if (running == 0 || static_cast<size_t>(running) < onWire) return;
    std::vector<curl_waitfd> extra;
    extra.reserve(plainWaits.size());
    // curl has its own flags for events, so poll's are translated; one curl_multi_poll then wakes
    // for both kinds of transfer.
    for (const pollfd& p : plainWaits)
        extra.push_back({p.fd,
                         static_cast<short>((p.events & POLLIN ? CURL_WAIT_POLLIN : 0) |
                                            (p.events & POLLOUT ? CURL_WAIT_POLLOUT : 0)),
                         0});
    curl_multi_poll(AsMulti(multi_), extra.data(), static_cast<unsigned>(extra.size()), ms,
                    nullptr);
}

// True once the plain transfer has ended, its reply or failure then kept for delivery.
bool HttpClient::StepPlain(Request& request) {
    if (!request.plain->Step()) return false;
    PlainHttpTransfer& plain = *request.plain;
    // The response is built from the plain transfer before Finish destroys it, which is why Finish
    // takes it by value.
    Finish(request, plain.failed() ? Failure(HttpError::Connection, plain.failure())
                                   : Completed(std::move(plain.response())));
    return true;
}

void HttpClient::Cancel(RequestId id) {
    const auto it = requests_.find(id);
    if (it == requests_.end()) return;
    // The entry stays until the next Poll, which delivers Cancelled to the callback. A reply that
    // had finished but was not yet delivered is replaced.
    Finish(*it->second, Failure(HttpError::Cancelled, "Request cancelled"));
}

void HttpClient::Finish(Request& request, HttpResponse response) {
    // Detached first, so no transfer can still write into the response being replaced.
    request.Detach();
    request.response = std::move(response);
    request.finished = true;
}

void HttpClient::HarvestCompleted() {
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(AsMulti(multi_), &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        char* opaque = nullptr;
        // Everything needed from `msg` and its handle is read before Finish, which removes the
        // handle and so invalidates the message.
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &opaque);
        auto* request = reinterpret_cast<Request*>(opaque);
        if (!request) continue;
        if (request->tooLarge) {
            Finish(*request, Failure(HttpError::Connection, TooLargeText(request->maxBody)));
            continue;
        }
        if (msg->data.result != CURLE_OK) {
            // The buffer holds curl's detailed message when there is one; otherwise the general
            // text for the code is used.
            std::string text = request->errorBuffer[0] ? request->errorBuffer
                                                       : curl_easy_strerror(msg->data.result);
            Finish(*request, Failure(HttpError::Connection, std::move(text)));
            continue;
        }
        HttpResponse response = std::move(request->response);
        curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &response.status);
        if (!LengthsTrusted(response)) {
            Finish(*request, Failure(HttpError::Connection, kInvalidLengthText));
            continue;
        }
        Finish(*request, Completed(std::move(response)));
    }
}

void HttpClient::ExpireOverdue() {
    for (auto& [id, request] : requests_)
        if (!request->finished && now_ >= request->deadline)
            Finish(*request, Failure(HttpError::Timeout, "Request timed out"));
}

void HttpClient::DeliverFinished() {
    // Callbacks may add or cancel requests, so walk a list of ids taken beforehand.
    std::vector<RequestId> ready;
    for (const auto& [id, request] : requests_)
        if (request->finished) ready.push_back(id);
    for (const RequestId id : ready) {
        // Taken out before the callback, so cancelling its own id there does nothing and it is not
        // delivered twice; the node keeps the request alive until the callback returns. Requests
        // that finish during these callbacks wait for the next Poll.
        auto node = requests_.extract(id);
        // The id may be gone already if an earlier callback called Poll itself.
        if (node.empty()) continue;
        if (node.mapped()->done) node.mapped()->done(node.mapped()->response);
    }
}

}  // namespace Engine
