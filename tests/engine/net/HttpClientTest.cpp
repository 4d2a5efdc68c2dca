/*
 * Exercises the HTTP client against servers on the loopback address, running most tests once for
 * each plain HTTP transport. A request is started with Get, moves along during Wait and Poll, and
 * hands its reply to the callback inside a Poll. The number given to Poll is the client's clock,
 * so tests can reach a time limit without waiting for it. LocalServer gives scripted, well-formed
 * replies, while RawServer sends exact bytes for replies that are odd or broken. The last test
 * uses a responder in place of the network.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/net/HttpClient.h"
#include "support/HttpTestUtil.h"
#include "support/TempFolder.h"

namespace Engine {
namespace {

using Loopback::LocalServer;
using TestSupport::PollUntil;
using TestSupport::UrlOf;

// A constant date lets the header be compared exactly.
constexpr const char* kFixedDate = "Sun, 06 Nov 1994 08:49:37 GMT";

// Answers every connection with the bytes it was given, then closes it: replies no real server
// would make.
class RawServer {
  public:
    // Binds to port 0, which lets the system pick a free one, and reads the chosen port back with
    // getsockname. If any of the calls fails, port_ stays 0.
    RawServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        auto* any = reinterpret_cast<sockaddr*>(&address);
        if (::bind(listener_, any, length) == 0 && ::listen(listener_, 8) == 0 &&
            ::getsockname(listener_, any, &length) == 0)
            port_ = ntohs(address.sin_port);
        // Started last, because Serve uses listener_ as soon as it runs.
        thread_ = std::thread([this] { Serve(); });
    }
    ~RawServer() {
        ::shutdown(listener_, SHUT_RDWR);  // ends the accept
        // The thread must be finished before the descriptor is closed. Otherwise its number could
        // be reused while Serve still calls accept on it.
        thread_.join();
        ::close(listener_);
    }
    // Sets the bytes for the requests that follow. The lock is needed because Serve copies them on
    // its own thread.
    void Reply(std::string bytes) {
        const std::lock_guard lock(mutex_);
        reply_ = std::move(bytes);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/raw"; }

  private:
    // Handles one connection at a time until accept fails, which is how the destructor ends it.
    void Serve() {
        while (true) {
            const int c = ::accept(listener_, nullptr, nullptr);
            if (c < 0) return;
            std::string request;
            char buffer[4096];
            // Reads up to the blank line that ends the request head, which may arrive in several
            // pieces. Closing a socket with unread data can reset the connection and lose the
            // reply.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::recv(c, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, static_cast<size_t>(n));
            }
            std::string reply;
            {
                // Copies the reply so that the lock is not held during a send that may block.
                const std::lock_guard lock(mutex_);
                reply = reply_;
            }
            // One send may take only part of the bytes, so the rest is sent in further rounds.
            // MSG_NOSIGNAL turns a connection the client already dropped into an error return,
            // where a SIGPIPE would end the test process. An empty reply skips the loop, and the
            // client just sees the connection close.
            for (size_t sent = 0; sent < reply.size();) {
                const ssize_t n = ::send(c, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<size_t>(n);
            }
            ::close(c);
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::mutex mutex_;
    std::string reply_;
    std::thread thread_;
};

// Every case runs over the engine's own plain connection and over the library https goes through.
class HttpClientTest : public ::testing::TestWithParam<HttpClient::PlainHttp> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.Start(root.path()));
        server.Script("/hello", {.status = 200, .body = R"({"a":1})", .date = kFixedDate});
        // Two seconds is long enough to cancel, time out or destroy a request while it is still
        // under way.
        server.Script("/slow", {.body = "late", .delaySeconds = 2.0});
    }

    // Waits (bounded) until the server has received `path`, so the transfer is really running.
    void WaitForArrival(const std::string& path, double now = 0.0) {
        ASSERT_TRUE(PollUntil(
            client, [&] { return server.RequestCount(path) > 0; }, now));
    }

    // Members are destroyed in reverse order, so the folder outlives the server that was started
    // on it.
    TestSupport::TempFolder root;
    LocalServer server;
    HttpClient client{GetParam()};  // last: lets go of its connections before the server stops
};

INSTANTIATE_TEST_SUITE_P(Transports, HttpClientTest,
                         ::testing::Values(HttpClient::PlainHttp::Own,
                                           HttpClient::PlainHttp::Library),
                         [](const auto& param) {
                             // Ends each test's name with the transport, so a failure shows which
                             // of the two broke.
                             return param.param == HttpClient::PlainHttp::Own ? "Own" : "Library";
                         });

TEST_P(HttpClientTest, OkReplyCarriesStatusBodyAndHeaders) {
    // The query is not part of the scripted path, and the reply must still be the one for /hello.
    const auto reply = TestSupport::Fetch(client, UrlOf(server, "/hello?nocache=417"));
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->ok());
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->body, R"({"a":1})");
    EXPECT_EQ(reply->Header("date"), kFixedDate);
    EXPECT_EQ(reply->Header("Content-Type"), "application/json");
    EXPECT_EQ(reply->errorText, "");
}

TEST_P(HttpClientTest, ErrorStatusKeepsStatusAndBody) {
    for (const int status : {400, 404, 503}) {
        // Scripting the same path again replaces its earlier reply, so each round sees its own
        // status.
        server.Script("/failing", {.status = status, .body = "busy"});
        const auto reply = TestSupport::Fetch(client, UrlOf(server, "/failing"));
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->error, HttpError::HttpStatus);
        EXPECT_EQ(reply->status, status);
        EXPECT_EQ(reply->errorText, "HTTP " + std::to_string(status));
        EXPECT_EQ(reply->body, "busy");
    }
}

TEST_P(HttpClientTest, ABodyPastItsLimitFailsTheRequest) {
    // A limit of 0 means no limit. A body of exactly 1000 bytes passes a limit of 1000 and one
    // more byte fails. The last case sends 4 MiB against 1 MiB, so the limit is passed long before
    // the body ends.
    struct Case {
        size_t body, limit;
        bool ok;
    } cases[] = {
        {1000, 0, true}, {1000, 1000, true}, {1001, 1000, false}, {4u << 20, 1u << 20, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.body) + " of " + std::to_string(c.limit));
        server.Script("/big", {.body = std::string(c.body, 'x')});
        std::optional<HttpResponse> reply;
        client.Get(
            UrlOf(server, "/big"), {}, 0, [&](const HttpResponse& r) { reply = r; }, c.limit);
        ASSERT_TRUE(PollUntil(client, [&] { return reply.has_value(); }));
        EXPECT_EQ(reply->ok(), c.ok);
        if (c.ok) {
            EXPECT_EQ(reply->body.size(), c.body);
        } else {
            // Going over the limit fails the whole request: none of the bytes already received are
            // handed on as a body.
            EXPECT_EQ(reply->error, HttpError::Connection);
            EXPECT_EQ(reply->errorText, "Reply larger than " + std::to_string(c.limit) + " bytes");
            EXPECT_EQ(reply->body, "");
        }
    }
}

// Both transports read an odd reply alike.
TEST_P(HttpClientTest, OddRepliesReadAlikeOverBothTransports) {
    // The defaults of status 0 and an empty body serve the failing cases. A reply that breaks off
    // reports neither, even if its status line said 200. In the first case the chunks of 3 and 2
    // bytes join to "abcde". Replies 204 and 304 have no body by definition, so the length of 10
    // on the 304 must not make the client wait for bytes.
    const struct {
        const char* name;
        std::string bytes;
        HttpError error;
        long status = 0;
        std::string body = "";
    } cases[] = {
        {"chunks",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n2\r\nde\r\n0\r\n\r\n",
         HttpError::None, 200, "abcde"},
        {"an interim reply first",
         "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nhi",
         HttpError::None, 200, "hi"},
        {"until the connection ends", "HTTP/1.0 200 OK\r\n\r\nall of it", HttpError::None, 200,
         "all of it"},
        {"no content", "HTTP/1.1 204 No Content\r\n\r\n", HttpError::None, 204},
        {"not modified with a length", "HTTP/1.1 304 Not Modified\r\nContent-Length: 10\r\n\r\n",
         HttpError::None, 304},
        {"unequal lengths in a list", "HTTP/1.1 200 OK\r\nContent-Length: 2, 3\r\n\r\nabc",
         HttpError::Connection},
        {"lengths that differ",
         "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\nabc",
         HttpError::Connection},
        {"a length that is no number", "HTTP/1.1 200 OK\r\nContent-Length: 2x\r\n\r\nab",
         HttpError::Connection},
        {"a bad request", "HTTP/1.1 400 Bad Request\r\nContent-Length: 3\r\n\r\nbad",
         HttpError::HttpStatus, 400, "bad"},
        {"an error status in chunks",
         "HTTP/1.1 503 Busy\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nbusy\r\n0\r\n\r\n",
         HttpError::HttpStatus, 503, "busy"},
        {"cut inside the body", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc",
         HttpError::Connection},
        {"cut inside the chunks", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nab",
         HttpError::Connection},
        {"nothing at all", "", HttpError::Connection},
        {"not http", "hello there\r\n\r\n", HttpError::Connection},
        {"a chunk size that is not hex",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", HttpError::Connection},
    };
    RawServer raw;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Must be set before the fetch, since the server copies the reply while it answers.
        // RawServer closes after each answer, so no case can run over a connection left by
        // another.
        raw.Reply(c.bytes);
        const auto reply = TestSupport::Fetch(client, raw.Url());
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->error, c.error) << reply->errorText;
        EXPECT_EQ(reply->status, c.status);
        EXPECT_EQ(reply->body, c.body);
    }
}

// A name is looked up off the frame loop; an address that refuses moves on to the next one.
TEST_P(HttpClientTest, ANameIsLookedUpAndEachOfItsAddressesTried) {
    const auto reply =
        TestSupport::Fetch(client, "http://localhost:" + std::to_string(server.port()) + "/hello");
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->ok()) << reply->errorText;
    EXPECT_EQ(reply->body, R"({"a":1})");
}

TEST_P(HttpClientTest, ClosedPortIsAConnectionError) {
    const int port = TestSupport::ClosedPort();
    // Port 0 would mean that no closed port was found, and the rest would prove nothing.
    ASSERT_NE(port, 0);
    const auto reply =
        TestSupport::Fetch(client, "http://127.0.0.1:" + std::to_string(port) + "/hello");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->error, HttpError::Connection);
    EXPECT_EQ(reply->status, 0);
    EXPECT_NE(reply->errorText, "");
}

TEST_P(HttpClientTest, RefusedRequestsFailWithoutReachingTheServer) {
    // A line break in a header value would smuggle in a second header, and a colon in a name would
    // shift where the value starts. The other cases use a scheme other than http or something that
    // is no URL. All are reported through the callback as connection errors, not thrown from Get.
    const struct {
        std::string url;
        HttpClient::Headers headers;
    } cases[] = {
        {UrlOf(server, "/hello"), {{"X-Test", "a\r\nX-Injected: 1"}}},
        {UrlOf(server, "/hello"), {{"Bad:Name", "1"}}},
        {"file://" + root / "x.json", {}},
        {"ftp://127.0.0.1:" + std::to_string(server.port()) + "/hello", {}},
        {"not a url", {}},
    };
    for (const auto& c : cases) {
        std::optional<HttpResponse> reply;
        client.Get(c.url, c.headers, 3.0, [&](const HttpResponse& r) { reply = r; });
        ASSERT_TRUE(PollUntil(client, [&] { return reply.has_value(); })) << c.url;
        EXPECT_EQ(reply->error, HttpError::Connection) << c.url;
        EXPECT_NE(reply->errorText, "") << c.url;
    }
    // The two header cases and the ftp address all point at /hello on the running server, so a
    // count of zero shows that nothing was sent.
    EXPECT_EQ(server.RequestCount("/hello"), 0u);
}

TEST_P(HttpClientTest, ReplyIsDeliveredOnlyInsidePoll) {
    int calls = 0;
    client.Get(UrlOf(server, "/hello"), {}, 5.0, [&](const HttpResponse&) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(client.pending(), 1u);
    // Waiting moves the transfer along but never delivers: the reply waits for a Poll.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (server.RequestCount("/hello") == 0 && std::chrono::steady_clock::now() < limit)
        client.Wait(0.05);
    ASSERT_GT(server.RequestCount("/hello"), 0u);
    // The server has the request by now. These waits and the sleep give the reply ample time to
    // arrive, so a client that delivered outside Poll would be caught here.
    for (int i = 0; i < 10; ++i) client.Wait(0.02);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(client.pending(), 1u);
    ASSERT_TRUE(PollUntil(client, [&] { return calls > 0; }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(client.pending(), 0u);
    // A finished request is forgotten, so another Poll must not call back again.
    client.Poll(1.0);
    EXPECT_EQ(calls, 1);
}

// A loop that waits on the transfer turns a few times over a reply that takes 2 s; one that
// did not wait would turn thousands of times.
TEST_P(HttpClientTest, WaitBlocksUntilTheTransferMoves) {
    client.Wait(10.0);  // nothing on the wire: returns at once
    std::optional<HttpResponse> reply;
    client.Get(UrlOf(server, "/slow"), {}, 0, [&](const HttpResponse& r) { reply = r; });
    int turns = 0;
    // The bound on turns ends the loop even if Wait returns at once each time. The clock stays at
    // 0.0 and the request has no limit, so only the reply itself can finish it.
    for (; !reply && turns < 100000; ++turns) {
        client.Wait(10.0);
        client.Poll(0.0);
    }
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->body, "late");
    EXPECT_LT(turns, 50);
}

TEST_P(HttpClientTest, TimeLimitRunsOnTheEngineClockFromTheLastPoll) {
    // Sets the client's clock to 100, so the limit of 3 given below ends at 103. At 102.99 the
    // request is still open and at 103.0 it has failed.
    client.Poll(100.0);
    std::optional<HttpResponse> reply;
    const auto started = std::chrono::steady_clock::now();
    client.Get(UrlOf(server, "/slow"), {}, 3.0, [&](const HttpResponse& r) { reply = r; });
    // Polls at 100.0 while waiting, so the time spent here uses up none of the limit.
    WaitForArrival("/slow", 100.0);
    client.Poll(102.99);
    EXPECT_FALSE(reply);
    client.Poll(103.0);
    ASSERT_TRUE(reply);
    // The server would need 2 s to answer, so finishing within 1 s shows that the client's clock
    // ended the request and not the reply or real time.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    EXPECT_EQ(reply->error, HttpError::Timeout);
    EXPECT_EQ(reply->status, 0);
    EXPECT_EQ(reply->body, "");
    EXPECT_NE(reply->errorText, "");
    EXPECT_EQ(client.pending(), 0u);
}

TEST_P(HttpClientTest, NoLimitWaitsForTheReplyWhateverTheClock) {
    server.Script("/short", {.body = "done", .delaySeconds = 0.2});
    std::optional<HttpResponse> reply;
    client.Get(UrlOf(server, "/short"), {}, 0, [&](const HttpResponse& r) { reply = r; });
    // Polls with the clock at 1e9. If a limit of 0 were taken as a deadline, the request would
    // fail at the first of them.
    ASSERT_TRUE(PollUntil(
        client, [&] { return reply.has_value(); }, 1e9));
    EXPECT_TRUE(reply->ok());
    EXPECT_EQ(reply->body, "done");
}

TEST_P(HttpClientTest, CancelAbortsAndDeliversCancelledOnce) {
    std::vector<HttpResponse> replies;
    const auto id = client.Get(UrlOf(server, "/slow"), {}, 10.0,
                               [&](const HttpResponse& r) { replies.push_back(r); });
    WaitForArrival("/slow");
    client.Cancel(id);
    // Cancel does not call back itself. The request stays pending until the next Poll delivers the
    // cancellation, so callers get every outcome from one place.
    EXPECT_TRUE(replies.empty());
    EXPECT_EQ(client.pending(), 1u);
    client.Poll(0.5);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].error, HttpError::Cancelled);
    EXPECT_EQ(replies[0].body, "");
    // Cancelling a finished request does nothing, and moving the clock past its limit of 10 must
    // not add a timeout to the cancellation already delivered.
    client.Cancel(id);
    client.Poll(20.0);
    EXPECT_EQ(replies.size(), 1u);
    EXPECT_EQ(client.pending(), 0u);
}

TEST_P(HttpClientTest, CallbacksMayStartAndCancelRequests) {
    std::vector<std::string> order;
    // The callback below needs this id, so the slow request is started first.
    const RequestId slow = client.Get(UrlOf(server, "/slow"), {}, 10.0, [&](const HttpResponse& r) {
        order.push_back("slow " + r.errorText);
    });
    client.Get(UrlOf(server, "/hello"), {}, 10.0, [&](const HttpResponse& first) {
        order.push_back("first " + first.body);
        // This runs inside Poll while the client is handing out replies, so its list of requests
        // must withstand both a cancellation and a new entry at this point.
        client.Cancel(slow);
        client.Get(UrlOf(server, "/hello"), {}, 10.0,
                   [&](const HttpResponse& second) { order.push_back("second " + second.body); });
    });
    ASSERT_TRUE(PollUntil(client, [&] { return order.size() == 3; }));
    // The cancellation needs no network and arrives first, while the second request still has to
    // travel to the server and back.
    EXPECT_EQ(order, (std::vector<std::string>{R"(first {"a":1})", "slow Request cancelled",
                                               R"(second {"a":1})"}));
    EXPECT_EQ(client.pending(), 0u);
}

TEST_P(HttpClientTest, DestroyingTheClientDropsCallbacks) {
    // This test has its own client so that it can be destroyed while the server is still running.
    auto owned = std::make_unique<HttpClient>(GetParam());
    bool called = false;
    owned->Get(UrlOf(server, "/slow"), {}, 10.0, [&](const HttpResponse&) { called = true; });
    ASSERT_TRUE(TestSupport::WaitUntil([&] { owned->Poll(0.0); },
                                       [&] { return server.RequestCount("/slow") > 0; }));
    // This request has not been polled since it was started, while the slow one has already
    // reached the server. Destruction has to drop both kinds.
    owned->Get(UrlOf(server, "/hello"), {}, 10.0, [&](const HttpResponse&) { called = true; });
    owned.reset();
    EXPECT_FALSE(called);
}

TEST(HttpClientResponder, AnswersInTheNextPollAndAnUnansweredRequestEndsOnlyAtItsLimit) {
    HttpClient client;
    std::vector<std::string> asked;
    // Takes the place of the network: a returned reply answers the request, and nullopt leaves it
    // open until its limit. The .invalid names are reserved and never resolve, so an answer can
    // only come from here.
    client.SetResponder([&](const std::string& url) -> std::optional<HttpResponse> {
        asked.push_back(url);
        if (url.ends_with("/silent")) return std::nullopt;
        HttpResponse r;
        r.status = 200;
        r.body = "scripted";
        return r;
    });
    std::optional<HttpResponse> answered, silent;
    client.Get("http://nowhere.invalid/a", {}, 0, [&](const HttpResponse& r) { answered = r; });
    client.Get("http://nowhere.invalid/silent", {}, 1.0,
               [&](const HttpResponse& r) { silent = r; });
    EXPECT_FALSE(answered);  // never from within Get
    client.Poll(0.0);
    ASSERT_TRUE(answered);
    EXPECT_EQ(answered->body, "scripted");
    EXPECT_FALSE(silent);
    // The silent request had a limit of 1.0 with the clock at 0, so it ends exactly here. The
    // request without a limit was already answered in the Poll before.
    client.Poll(1.0);
    ASSERT_TRUE(silent);
    EXPECT_EQ(silent->error, HttpError::Timeout);
    // Each URL appears once although the client was polled twice, so an unanswered request is not
    // put to the responder again.
    EXPECT_EQ(asked, (std::vector<std::string>{"http://nowhere.invalid/a",
                                               "http://nowhere.invalid/silent"}));
}

}  // namespace
}  // namespace Engine
