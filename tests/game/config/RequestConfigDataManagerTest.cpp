/*
 * Checks how the tuning file's address is built, how the file is downloaded and cached, and what
 * is used when there is no usable cache. The download tests script a reply on a loopback server,
 * start a request and step the world until one of the two callbacks runs. A success stores the
 * text in Config/data.json under the persistent folder and hands it to ConfigManager; a failure
 * leaves the cache alone. RequestConfigDataManager is called through static functions, so the
 * fixture's world and its settings object must exist before a request is made.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>

#include "app/server/LocalServer.h"
#include "engine/core/World.h"
#include "engine/storage/AtomicFile.h"
#include "game/config/ConfigManager.h"
#include "game/config/ConfigServerSettings.h"
#include "game/config/RequestConfigDataManager.h"
#include "game/config/RequestDataManager.h"
#include "support/BadFiles.h"
#include "support/DeepJson.h"
#include "support/HttpTestUtil.h"
#include "support/TempFolder.h"

namespace {

using App::Core::Manager::ConfigManager;
using App::Core::Manager::ConfigServerSettings;
using App::Core::Manager::RequestConfigDataManager;
using App::Core::Manager::RequestDataManager;

// The parts are joined as root, application part, "/config_", name, version and ".json?nocache="
// with the number. Nothing is put between root and application part, so the root has to bring its
// own final slash.
TEST(TuningFileAddress, IsBuiltFromRootAppIdNameVersionAndCacheBreaker) {
    EXPECT_EQ(RequestConfigDataManager::BuildUrl("https://cfg.example/", "x.y.z.dev", "def",
                                                 "1.0.3", 417),
              "https://cfg.example/xyz/config_def1.0.3.json?nocache=417");
    EXPECT_EQ(RequestConfigDataManager::BuildUrl("https://cfg.example/", "a.b", "dev", "2.0", 0),
              "https://cfg.example/ab/config_dev2.0.json?nocache=0");
}

// The dev part goes from the middle of an id as well as from its end: x.dev.y gives xy, just as
// x.y.z.dev gives xyz.
TEST(TuningFileAddress, ApplicationPartDropsDevThenDots) {
    EXPECT_EQ(RequestConfigDataManager::ApplicationPart("com.marrowby.hiddenpairs"),
              "commarrowbyhiddenpairs");
    EXPECT_EQ(RequestConfigDataManager::ApplicationPart("x.dev.y"), "xy");
    EXPECT_EQ(RequestConfigDataManager::ApplicationPart("x.y.z.dev"), "xyz");
}

// Each root breaks a different rule: empty, a scheme other than http or https, no final slash, no
// host, a user and password, a query, and a space. Plain http, a port and a path after the host
// are accepted.
TEST(TuningFileAddress, UnusableServerRootsGiveNoAddress) {
    for (const char* root :
         {"", "ftp://cfg.example/", "https://cfg.example", "https:///", "https://u:p@cfg.example/",
          "https://cfg.example/?x=/", "https://cfg example/"})
        EXPECT_EQ(RequestConfigDataManager::BuildUrl(root, "a.b", "def", "1", 1), "") << root;
    EXPECT_TRUE(ConfigServerSettings::IsUsableRoot("http://127.0.0.1:8080/"));
    EXPECT_TRUE(ConfigServerSettings::IsUsableRoot("https://cfg.example/tuning/"));
}

TEST(TuningFileAddress, BuiltInServerRootIsAnHttpsRoot) {
    Engine::World world;
    auto settings = ConfigServerSettings::Load(world);
    ASSERT_TRUE(settings);
    // Checked on its own because IsUsableRoot also accepts plain http.
    EXPECT_TRUE(settings->serverRoot.starts_with("https://"));
    EXPECT_TRUE(ConfigServerSettings::IsUsableRoot(settings->serverRoot));
}

// Real downloads from a loopback server into a world with a persistent folder.
class TuningDownloadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.Start(serverRoot.path()));
        settings = ConfigServerSettings::Load(world);
        ASSERT_TRUE(settings);
        // The address is known only once the server has started. Requests read the root from this
        // same shared settings object, so changing it here sends them to the loopback server.
        settings->serverRoot = TestSupport::UrlOf(server, "/");
    }

    // Requests `name` and steps the world (without advancing its clock) until an outcome.
    void Download(const std::string& name) {
        // Outcomes are compared with the count before the request, so a test can call Download
        // several times.
        const int before = successes + failures;
        RequestConfigDataManager::Request(
            name,
            [this](const DateTime& t) {
                ++successes;
                serverTime = t;
            },
            [this] { ++failures; });
        // Steps of zero length let the reply be handled without moving engine time, so a slow
        // machine cannot run into the five-second timeout.
        ASSERT_TRUE(TestSupport::WaitUntil([&] { world.Step(0.0f); },
                                           [&] { return successes + failures > before; }));
    }
    std::optional<std::string> Cached() {
        return Engine::ReadFile(data.path() + "/Config/data.json");
    }

    // The path that name "def" gives with this world's application id and version. The server
    // matches it without the nocache query, which may differ from one request to the next.
    static constexpr const char* kPath = "/commarrowbyhiddenpairs/config_def1.0.0.json";
    // Declared before the world, which takes its path while being built; members are destroyed in
    // reverse order, so the folder also outlives the world.
    TestSupport::TempFolder data;
    TestSupport::TempFolder serverRoot;
    Engine::World world{{.persistentDataPath = data.path()}};
    Loopback::LocalServer server;
    std::shared_ptr<ConfigServerSettings> settings;
    int successes = 0;
    int failures = 0;
    std::optional<DateTime> serverTime;
};

TEST_F(TuningDownloadTest, SuccessCachesTheTextHandsItToConfigAndPassesTheServerTime) {
    server.Script(kPath,
                  {.body = R"({"ad_interval":90})", .date = "Sun, 06 Nov 1994 08:49:37 GMT"});
    Download("def");
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(Cached(), R"({"ad_interval":90})");
    EXPECT_EQ(ConfigManager::Instance()->GetAdInterval(), 90);
    ASSERT_TRUE(serverTime);
    EXPECT_EQ(serverTime->kind, DateTimeKind::Local);
    // Only the year is compared, since the change from GMT to local time can move the hour and
    // even the day, but not the year of a date in early November.
    EXPECT_EQ(serverTime->year, 1994);
    EXPECT_EQ(RequestConfigDataManager::GetJson(), R"({"ad_interval":90})");

    server.Script(kPath, {.body = R"({"ad_interval":30})"});
    Download("def");
    EXPECT_EQ(Cached(), R"({"ad_interval":30})");
}

// The file is replaced by a rename, so a new inode means it was written again.
TEST_F(TuningDownloadTest, TheSameTextIsNotWrittenAgainAndAnotherReplacesIt) {
    auto inode = [&] {
        struct stat st {};
        // A failed stat gives 0, which the ASSERT_NE below turns into a test failure instead of
        // letting two missing files compare as equal.
        return ::stat((data.path() + "/Config/data.json").c_str(), &st) == 0 ? st.st_ino : 0;
    };
    ASSERT_TRUE(RequestConfigDataManager::SaveData(R"({"ad_interval":90})"));
    const auto first = inode();
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(RequestConfigDataManager::SaveData(R"({"ad_interval":90})"));
    EXPECT_EQ(inode(), first);
    EXPECT_TRUE(RequestConfigDataManager::SaveData(R"({"ad_interval":9})"));
    EXPECT_EQ(Cached(), R"({"ad_interval":9})");
}

TEST_F(TuningDownloadTest, AReplyPastOneMebibyteIsARequestError) {
    RequestConfigDataManager::SaveData(R"({"ad_interval":5})");
    // 1 << 20 is 1048576 spaces. With the 18 characters of JSON in front, the first body is 18
    // bytes over the limit; dropping 18 spaces makes the second exactly 1048576 bytes, which is
    // still accepted.
    const std::string padding(1u << 20, ' ');
    server.Script(kPath, {.body = R"({"ad_interval":90})" + padding});
    Download("def");
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(world.log().Count("Request Error: Reply larger than 1048576 bytes"), 1u);
    EXPECT_EQ(Cached(), R"({"ad_interval":5})");
    server.Script(kPath, {.body = R"({"ad_interval":90})" + padding.substr(18)});  // just fits
    Download("def");
    EXPECT_EQ(successes, 1);
}

TEST_F(TuningDownloadTest, MissingServerDateFallsBackToTheDeviceClock) {
    server.Script(kPath, {.body = "{}", .sendDate = false});
    const DateTime before = App::Core::Manager::RequestDataManager::LocalNow();
    Download("def");
    ASSERT_TRUE(serverTime);
    EXPECT_EQ(serverTime->kind, DateTimeKind::Local);
    EXPECT_GE(serverTime->year, before.year);
}

// A reply is judged by its status and size, not its content: the page is cached as it came, and
// ConfigManager answers with its defaults, 120 and "none".
TEST_F(TuningDownloadTest, TextThatIsNotJsonStillCountsAsSuccessWithDefaults) {
    server.Script(kPath, {.body = "<html>maintenance</html>"});
    Download("def");
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(Cached(), "<html>maintenance</html>");
    EXPECT_EQ(ConfigManager::Instance()->GetAdInterval(), 120);
    EXPECT_EQ(ConfigManager::Instance()->GetTestName(), "none");
}

TEST_F(TuningDownloadTest, ErrorStatusLogsOnceFailsOnceAndLeavesTheCache) {
    server.Script(kPath, {.status = 503, .body = "busy"});
    Download("def");
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
    // The prefix alone and the full text are both found once, so the HTTP 503 line is the only
    // error logged.
    EXPECT_EQ(world.log().Count("Request Error: "), 1u);
    EXPECT_EQ(world.log().Count("Request Error: HTTP 503"), 1u);
    EXPECT_FALSE(Cached());
    // Further frames, with engine time now moving, must not call the failure callback a second
    // time.
    for (int i = 0; i < 5; ++i) world.Step(0.1f);
    EXPECT_EQ(failures, 1);
}

TEST_F(TuningDownloadTest, UnansweredRequestFailsSilentlyAfterFiveSecondsOfEngineTime) {
    server.Script(kPath, {.body = "{}", .delaySeconds = 60});
    RequestConfigDataManager::Request(
        "def", [this](const DateTime&) { ++successes; }, [this] { ++failures; });
    // Waits with engine time standing still until the server has the request, so the timeout is
    // measured on a request that is really under way.
    ASSERT_TRUE(TestSupport::WaitUntil([&] { world.Step(0.0f); },
                                       [&] { return server.RequestCount(kPath) > 0; }));
    // 49 steps of 0.1 s make 4.9 s, just inside the limit. Two more reach 5.1 s, which leaves room
    // for rounding in the summed steps.
    for (int i = 0; i < 49; ++i) world.Step(0.1f);
    EXPECT_EQ(failures, 0);
    for (int i = 0; i < 2; ++i) world.Step(0.1f);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
    EXPECT_FALSE(world.log().Contains("Request Error"));
}

TEST_F(TuningDownloadTest, AConfigNameThatIsNotPlainFallsBackToTheDefaultFile) {
    server.Script(kPath, {.body = "{}"});
    // Put into the address unchanged, this name would alter the path and start a query of its own;
    // the one request at kPath shows that "def" was used instead.
    Download("../x?y=1");
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(server.RequestCount(kPath), 1u);
}

TEST_F(TuningDownloadTest, UnusableServerRootFailsAtOnceWithOneLine) {
    settings->serverRoot = "ftp://cfg.example/";
    RequestConfigDataManager::Request(
        "def", [this](const DateTime&) { ++successes; }, [this] { ++failures; });
    // No step has run, so the failure callback was called from inside Request itself.
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(world.log().Count("Config server root"), 1u);
}

// The cache in a bad state is read as no cache (the built-in file serves) after one line, and the
// next download replaces it where a rename can.
TEST_F(TuningDownloadTest, ACacheThatIsNoRegularFileGivesTheBuiltInFileAndIsReplaced) {
    const std::string cache = data.path() + "/Config/data.json";
    for (const TestSupport::BadFile& bad : TestSupport::BadFiles()) {
        SCOPED_TRACE(bad.name);
        ASSERT_TRUE(Engine::EnsureDirectory(data.path() + "/Config"));
        // The size limit for downloads is passed along so that a planted file can be made to fit
        // or exceed it.
        bad.plant(cache, RequestDataManager::kMaxBodyBytes);
        // Cleared for each case, so the count below covers this case's line alone.
        world.log().Clear();
        EXPECT_EQ(RequestConfigDataManager::GetJson(), *world.resources().LoadText("config"));
        EXPECT_EQ(world.log().Count("Not read: " + cache + " is " + bad.name), 1u);
        const bool replaced = RequestConfigDataManager::SaveData(R"({"ad_interval":9})");
        // A rename cannot put a file over a directory, so that is the one case where saving
        // reports failure.
        EXPECT_EQ(replaced, std::string(bad.name) != "a directory");
        if (replaced) {
            EXPECT_EQ(Cached(), R"({"ad_interval":9})");
        }
        // Also removes the planted directory that saving could not replace, so the next case
        // starts from an empty place.
        std::filesystem::remove_all(data.path() + "/Config");
    }
}

// One leftover has a numbered name and the other a plain .tmp name. Saving clears both, and its
// own temporary file is gone too, so only data.json remains.
TEST_F(TuningDownloadTest, ACacheWriteLeftByAKillIsRemoved) {
    data.Write("Config/data.json.999999999-0.tmp", "{\"ad_");
    data.Write("Config/data.json.tmp", "{");
    ASSERT_TRUE(RequestConfigDataManager::SaveData(R"({"ad_interval":9})"));
    EXPECT_EQ(data.List("Config"), std::vector<std::string>{"data.json"});
}

TEST_F(TuningDownloadTest, WithoutACacheTheBuiltInFileIsGiven) {
    EXPECT_EQ(RequestConfigDataManager::GetJson(), *world.resources().LoadText("config"));
    // The built-in text goes through the same SetJson step as any other, and its test name reads
    // as "none".
    ConfigManager::Instance()->SetJson(RequestConfigDataManager::GetJson());
    EXPECT_EQ(ConfigManager::Instance()->GetTestName(), "none");
}

}  // namespace

namespace {

TEST_F(TuningDownloadTest, CachedDataMapsOntoAValueAndUnreadableTextGivesTheEmptyOne) {
    using Map = std::map<std::string, int>;
    RequestConfigDataManager::SaveData(R"({"ad_interval":90,"review_iv":5})");
    EXPECT_EQ(RequestConfigDataManager::GetData<Map>(),
              (Map{{"ad_interval", 90}, {"review_iv", 5}}));
    // The four texts fail in different ways: broken syntax, nesting 100000 levels deep, a number
    // far beyond 64 bits, and one that is still a whole step below the smallest 32-bit int,
    // -2147483648, after its fraction is cut off. Each must give an empty map and one log line,
    // not a crash or a wrapped number.
    for (const std::string& text : {std::string("{broken"), TestSupport::DeepJson(100000),
                                    std::string(R"({"ad_interval":184467440737095516162.5})"),
                                    std::string(R"({"ad_interval":-2147483649.5})")}) {
        world.log().Clear();
        RequestConfigDataManager::SaveData(text);
        EXPECT_EQ(RequestConfigDataManager::GetData<Map>(), Map{});
        EXPECT_EQ(world.log().Count("Tuning file cache unreadable"), 1u);
    }
}

}  // namespace
