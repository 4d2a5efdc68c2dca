/*
 * Starts a real server on the loopback address and checks what it answers, refuses and logs, and
 * how it starts and stops. Most tests go through an HTTP client, while those about slow clients
 * open raw sockets in order to leave a request unfinished. A test first starts the fixture's
 * server on a root folder, either the shipped resources or a temporary one, and then builds its
 * URLs from the running server. Several checks measure real elapsed time against the server's own
 * limits, so changing those limits also changes how long the tests take.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <nlohmann/json.hpp>
#include <regex>
#include <thread>
#include <vector>

#include "app/server/LocalServer.h"
#include "engine/storage/FileRead.h"
#include "support/BadFiles.h"
#include "support/HttpTestUtil.h"
#include "support/TempFolder.h"

namespace Engine {
namespace {

using Loopback::LocalServer;
using TestSupport::Fetch;
using TestSupport::UrlOf;

// The whole header has to fit this pattern, so a missing Date, read as an empty string, fails the
// match.
const std::regex kHttpDate(R"([A-Z][a-z]{2}, \d{2} [A-Z][a-z]{2} \d{4} \d{2}:\d{2}:\d{2} GMT)");

// GoogleTest builds a new fixture for each test, so no script, request count or port carries over
// from one to the next.
class LocalServerTest : public ::testing::Test {
  protected:
    // Fetches `path` from the running server.
    HttpResponse Get(const std::string& path) {
        const auto reply = Fetch(client, UrlOf(server, path));
        // A function that returns a value cannot use ASSERT_TRUE, so a missing reply is recorded
        // as a failure and the caller goes on with an empty response.
        EXPECT_TRUE(reply) << path;
        return reply.value_or(HttpResponse{});
    }

    LocalServer server;
    HttpClient client;
};

TEST_F(LocalServerTest, ServesTheShippedTuningFiles) {
    ASSERT_TRUE(server.Start(MARROWBY_RESOURCE_DIR "/server"));
    for (const std::string name : {"def", "dev"}) {
        // The query plays no part in finding the file.
        const auto reply = Get("/commarrowbyhiddenpairs/config_" + name + "1.0.0.json?nocache=417");
        ASSERT_TRUE(reply.ok()) << name << " " << reply.errorText;
        EXPECT_EQ(reply.Header("Content-Type"), "application/json");
        EXPECT_TRUE(std::regex_match(reply.Header("Date").value_or(""), kHttpDate));
        // With exceptions turned off, bad JSON comes back as a discarded value, which the next
        // check reports as not an object.
        const auto tuning = nlohmann::json::parse(reply.body, nullptr, false);
        ASSERT_TRUE(tuning.is_object()) << name;
        for (const char* key :
             {"f_review_st", "review_iv", "test_name", "error_num_for_ad", "ad_interval",
              "compass_tutorial_stage_no", "compass_tutorial_item_count", "present_glass_second",
              "present_glass_count", "cpe_clear_stage_count_list"})
            EXPECT_TRUE(tuning.contains(key)) << name << " " << key;
    }
}

TEST_F(LocalServerTest, ServesTheTrackingReplyForAnyQuery) {
    ASSERT_TRUE(server.Start(MARROWBY_RESOURCE_DIR "/server"));
    for (const std::string query : {"?nocache=5", "?nocache=999&debug_area=FR", ""}) {
        const auto reply = Get("/apps/tracking/" + query);
        ASSERT_TRUE(reply.ok()) << query;
        const auto tracking = nlohmann::json::parse(reply.body, nullptr, false);
        // The order inside the check matters: indexing a const JSON object by a key it lacks is
        // undefined, so contains has to come first.
        for (const char* key :
             {"country_code", "state_name", "city_name", "postal_code", "message"})
            EXPECT_TRUE(tracking.contains(key) && tracking[key].is_string()) << key;
    }
}

TEST_F(LocalServerTest, MissingOrNonJsonFilesAreNotFound) {
    TestSupport::TempFolder root;
    root.Write("notes.txt", "plain");
    // A folder whose own name ends in .json: asked for without a trailing slash it is not found,
    // although it holds an index.json.
    root.Write("folder.json/index.json", "{}");
    ASSERT_TRUE(server.Start(root.path()));
    for (const char* path : {"/commarrowbyhiddenpairs/config_def9.9.9.json", "/apps/none/",
                             "/notes.txt", "/folder.json"}) {
        const auto reply = Get(path);
        EXPECT_EQ(reply.status, 404) << path;
        // An error reply carries the Date header as well.
        EXPECT_TRUE(reply.Header("Date")) << path;
    }
}

// Refused at once as the missing file is (or, for a link leading out of the root, as a bad
// path): never waited on or read without end, and the next request is answered.
TEST_F(LocalServerTest, WhatIsNoRegularFileIsRefused) {
    TestSupport::TempFolder root;
    root.Write("good.json", "{}");
    ASSERT_TRUE(server.Start(root.path()));
    for (const TestSupport::BadFile& bad : TestSupport::BadFiles()) {
        SCOPED_TRACE(bad.name);
        bad.plant(root / "bad.json", Engine::kMaxTextFileBytes);
        const auto reply = Get("/bad.json");
        EXPECT_TRUE(reply.status == 404 || reply.status == 400) << reply.status;
        EXPECT_TRUE(reply.body.empty()) << reply.body.size() << " bytes";
        // A worker still stuck on the bad entry could show here, as the good file has to be
        // answered after every kind.
        EXPECT_EQ(Get("/good.json").body, "{}");
        // The next kind is planted under the same name, and remove_all clears the entry even if it
        // is a folder.
        std::filesystem::remove_all(root / "bad.json");
    }
}

TEST_F(LocalServerTest, RefusesPathsLeadingOutOfTheRoot) {
    TestSupport::TempFolder root;
    TestSupport::TempFolder outside;
    // The file really exists outside the root, so a path that got through would bring its text
    // back in the body.
    outside.Write("secret.json", R"({"secret":"TOPSECRET"})");
    std::filesystem::create_directory_symlink(outside.path(), root / "out");
    ASSERT_TRUE(server.Start(root.path()));
    const std::string away = std::filesystem::path(outside.path()).filename().string();
    // Three ways out: encoded dots, encoded slashes and a symbolic link. The second decodes to
    // /apps/../../ and the other folder's name: the first step up leads back to the root, the next
    // one out of it. All are answered 400 as bad paths, not 404.
    const struct {
        std::string path;
        long status;
    } cases[] = {
        {"/%2e%2e/" + away + "/secret.json", 400},
        {"/apps/..%2f..%2f" + away + "%2fsecret.json", 400},
        {"/out/secret.json", 400},
    };
    for (const auto& c : cases) {
        const auto reply = Get(c.path);
        EXPECT_EQ(reply.status, c.status) << c.path;
        EXPECT_EQ(reply.body.find("TOPSECRET"), std::string::npos) << c.path;
    }
}

TEST_F(LocalServerTest, LogsOneLinePerRequestWithoutTheQuery) {
    std::mutex mutex;
    std::vector<std::string> lines;
    // Set before the start, so that no request goes by unlogged. The lock is there because the
    // server adds lines while the test is reading their number.
    server.requestLog = [&](const std::string& line) {
        std::lock_guard lock(mutex);
        lines.push_back(line);
    };
    ASSERT_TRUE(server.Start(MARROWBY_RESOURCE_DIR "/server"));
    Get("/apps/tracking/?nocache=417&advertising_id=abc123");
    // The %0A decodes to a line break, which would split the entry in two; the log shows a
    // question mark in its place. That mark in the expected line is therefore not the start of a
    // query.
    Get("/missing%0Aline.json");
    // The line is written after the reply, so wait for it.
    ASSERT_TRUE(TestSupport::WaitUntil([] {},
                                       [&] {
                                           std::lock_guard lock(mutex);
                                           return lines.size() == 2;
                                       }));
    EXPECT_EQ(lines,
              (std::vector<std::string>{"GET /apps/tracking/ 200", "GET /missing?line.json 404"}));
}

TEST_F(LocalServerTest, ScriptedReplyMayLeaveOutTheDate) {
    ASSERT_TRUE(server.Start(MARROWBY_RESOURCE_DIR "/server"));
    // A script is set by path alone and replaces the file's reply, also for a request with a
    // query. Once the scripts are cleared, the file is served again.
    server.Script("/apps/tracking/", {.body = R"({"message":""})", .sendDate = false});
    const auto reply = Get("/apps/tracking/?nocache=1");
    EXPECT_EQ(reply.body, R"({"message":""})");
    EXPECT_EQ(reply.Header("Date"), std::nullopt);
    EXPECT_EQ(server.RequestCount("/apps/tracking/"), 1u);
    server.ClearScripts();
    EXPECT_NE(Get("/apps/tracking/").body, R"({"message":""})");
}

TEST_F(LocalServerTest, StartRefusesBadRootsAndSecondStarts) {
    EXPECT_FALSE(server.Start("/no/such/folder"));
    TestSupport::TempFolder root;
    root.Write("file.json", "{}");
    // A refused start leaves the server usable: after two of them, the next one with a good folder
    // succeeds.
    EXPECT_FALSE(server.Start(root / "file.json"));
    ASSERT_TRUE(server.Start(root.path()));
    EXPECT_GT(server.port(), 0);
    EXPECT_FALSE(server.Start(root.path()));
    LocalServer rival;
    // The port is held by the running server, so a second one asking for the same port is refused.
    EXPECT_FALSE(rival.Start(root.path(), "127.0.0.1", server.port()));
    server.Stop();
    EXPECT_EQ(server.port(), 0);
    // Stopping a stopped server does nothing harmful, and it can be started again afterwards.
    server.Stop();
    ASSERT_TRUE(server.Start(root.path()));
    EXPECT_EQ(Get("/file.json").body, "{}");
}

TEST_F(LocalServerTest, StopCutsScriptedDelaysShort) {
    ASSERT_TRUE(server.Start(MARROWBY_RESOURCE_DIR "/server"));
    server.Script("/hang", {.delaySeconds = 60});
    client.Get(UrlOf(server, "/hang"), {}, 0, [](const HttpResponse&) {});
    // Stopping before the request has arrived would prove nothing, so wait until the server has
    // counted it and is in its 60 s delay.
    ASSERT_TRUE(TestSupport::PollUntil(client, [&] { return server.RequestCount("/hang") > 0; }));
    const auto started = std::chrono::steady_clock::now();
    server.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
}

// Clients that connect and send their request slowly (here: one line of it, then nothing).
struct SlowClients {
    // Each client sends the ten bytes "GET /apps/" with no line end, which leaves the server
    // waiting for the rest. The receive timeout of 4 s keeps a test that reads from such a socket
    // from blocking for good.
    explicit SlowClients(int port, int count) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        for (int i = 0; i < count; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            timeval wait{.tv_sec = 4, .tv_usec = 0};
            ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
            if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
                ::send(fd, "GET /apps/", 10, 0);
            // Kept even if the connection failed, so that the destructor closes every descriptor
            // and the size equals the requested count.
            fds.push_back(fd);
        }
    }
    ~SlowClients() {
        for (int fd : fds) ::close(fd);
    }
    std::vector<int> fds;
};

TEST_F(LocalServerTest, SlowClientsNeitherStarveTheOthersNorHoldAWorkerLong) {
    ASSERT_TRUE(server.Start(MARROWBY_RESOURCE_DIR "/server"));
    SlowClients slow(server.port(), 20);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // all twenty are being read
    // The twenty unfinished requests are still open during this fetch, as the clients close only
    // when the test ends.
    const auto reply = Fetch(client, UrlOf(server, "/apps/tracking/"), 1.0);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    // The first slow client is cut off within its reading limit (it waits 4 s for an answer).
    const auto started = std::chrono::steady_clock::now();
    char byte = 0;
    // Zero means the server closed the connection and 1 that it sent an answer; either shows the
    // client was dealt with. A timeout gives -1.
    const ssize_t got = ::recv(slow.fds.front(), &byte, 1, 0);
    EXPECT_GE(got, 0) << "no answer within 4 s";
    EXPECT_LT(std::chrono::steady_clock::now() - started,
              std::chrono::seconds(LocalServer::kReadTimeoutSeconds + 1));
}

TEST_F(LocalServerTest, ClientsTricklingTheirRequestsAreCutOffAtTheDeadline) {
    ASSERT_TRUE(server.Start(MARROWBY_RESOURCE_DIR "/server"));
    // Each sends a byte well within the limit on one read: only a limit on the whole request
    // frees their workers.
    SlowClients slow(server.port(), 3);
    const auto started = std::chrono::steady_clock::now();
    const auto deadline = std::chrono::seconds(LocalServer::kRequestDeadlineSeconds);
    // A zero duration marks a client that is still connected.
    std::vector<std::chrono::steady_clock::duration> cutAt(slow.fds.size());
    size_t cut = 0;
    // Giving up at twice the deadline lets the test fail instead of running on if the server never
    // cuts a client off.
    while (cut < slow.fds.size() && std::chrono::steady_clock::now() - started < 2 * deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        for (size_t i = 0; i < slow.fds.size(); ++i) {
            if (cutAt[i] != std::chrono::steady_clock::duration{}) continue;
            char byte = 0;
            // Only a closed connection reads as 0. With nothing to read the call returns -1 at
            // once, and an answer is read away a byte per round, so the client goes on trickling
            // in both cases. MSG_NOSIGNAL on that send keeps a connection closed in the meantime
            // from ending the test with SIGPIPE.
            if (::recv(slow.fds[i], &byte, 1, MSG_DONTWAIT) == 0) {
                cutAt[i] = std::chrono::steady_clock::now() - started;
                ++cut;
            } else {
                ::send(slow.fds[i], "x", 1, MSG_NOSIGNAL);
            }
        }
    }
    ASSERT_EQ(cut, slow.fds.size()) << "a trickling client held its worker past the deadline";
    // The extra second covers the 250 ms between two looks at the sockets and some delay in
    // scheduling.
    for (const auto& at : cutAt) EXPECT_LT(at, deadline + std::chrono::seconds(1));
}

TEST(LocalServerHost, OnlyLoopbackAddressesCountAsLoopback) {
    // The whole 127 block counts, not just 127.0.0.1.
    for (const char* host : {"127.0.0.1", "127.1.2.3", "localhost", "::1"})
        EXPECT_TRUE(LocalServer::IsLoopbackHost(host)) << host;
    for (const char* host : {"0.0.0.0", "::", "192.168.1.4", "example.com", "1127.0.0.1"})
        EXPECT_FALSE(LocalServer::IsLoopbackHost(host)) << host;
}

}  // namespace
}  // namespace Engine
