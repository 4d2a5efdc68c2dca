// Kills a process that keeps committing a save file and a preference at random instants, then
// checks that every file still reads and that nothing reported as written was lost.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/SqlitePreferenceStore.h"
#include "game/data/SaveReadWriter.h"
#include "support/TempFolder.h"

namespace {

using Marrowby::Data::SaveReadWriter;

// About 10 s even under the address sanitizer.
constexpr int kKills = 300;

constexpr const char* kRoot = "CrashStage";
constexpr const char* kCounter = "Counter";

// The child: commits the counter to both stores, then reports it, forever.
[[noreturn]] void RunWriter(const std::string& dbPath, int reportFd) {
    try {
        bool exists = false;
        SaveReadWriter save = SaveReadWriter::Create(kRoot, exists);
        int n = 0;
        save.TryRead(kCounter, n);
        std::string error;
        auto store = Engine::OpenSqlitePreferenceStore(dbPath, &error);
        if (!store || !error.empty()) {
            std::fprintf(stderr, "writer could not open the store: %s\n", error.c_str());
            ::_exit(4);
        }
        for (;;) {
            ++n;
            // A stage-sized file, so that kills also land in the middle of writing it.
            for (int i = 0; i < 60; ++i) save.Write("guid-" + std::to_string(i), (n + i) % 3 == 0);
            save.Write(kCounter, n);
            if (!save.TryCommit()) ::_exit(5);
            store->SetInt(kCounter, n);
            if (::write(reportFd, &n, sizeof n) != sizeof n) ::_exit(6);
        }
    } catch (...) {
    }
    ::_exit(3);
}

struct Recovered {
    bool readable = true;
    int saved = 0;
    int stored = 0;
};

Recovered Reopen(const std::string& savePath, const std::string& dbPath) {
    Recovered r;
    if (auto text = Engine::ReadFile(savePath)) {
        auto json = nlohmann::json::parse(*text, nullptr, false);
        if (json.is_discarded() || !json.is_object() || !json.contains(kCounter))
            r.readable = false;
        else
            r.saved = json[kCounter].get<int>();
    }
    std::string error;
    auto store = Engine::OpenSqlitePreferenceStore(dbPath, &error);
    // A kill between the file's creation and its first page leaves no bytes: the store says so
    // and starts empty, which is no damage; had anything been reported, the loss count sees it.
    const bool emptyFile = error.find("were an empty file") != std::string::npos;
    if (!store || (!error.empty() && !emptyFile))
        r.readable = false;
    else
        r.stored = store->GetInt(kCounter, 0);
    return r;
}

TEST(CrashTest, KilledWriterLosesNothingItReported) {
    TestSupport::TempFolder dir;
    SaveReadWriter::SetPersistentDataPath(dir.path());
    const std::string savePath = dir / "SaveData/CrashStage.json";
    const std::string dbPath = dir / "prefs.db";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(1000, 30000);

    int reported = 0, losses = 0, unreadable = 0, betweenWrites = 0;
    int resumedFrom = 0;  // the counter the next writer starts from
    for (int round = 0; round < kKills; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            RunWriter(dbPath, fds[1]);
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        int value = 0;
        while (::read(fds[0], &value, sizeof value) == sizeof value) reported = value;
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself, status " << status;

        Recovered r = Reopen(savePath, dbPath);
        if (!r.readable) ++unreadable;
        if (r.saved < reported || r.stored < reported) ++losses;
        if (r.saved > r.stored) ++betweenWrites;
        // The save file is written first, and at most one write can be done but not reported.
        EXPECT_LE(r.stored, r.saved) << "round " << round;
        EXPECT_LE(r.saved, std::max(reported, resumedFrom) + 1) << "round " << round;
        resumedFrom = r.saved;
    }
    std::printf(
        "crash test: %d kills, %d losses, %d unreadable, %d writes reported, %d kills "
        "between the two writes\n",
        kKills, losses, unreadable, reported, betweenWrites);
    EXPECT_EQ(losses, 0);
    EXPECT_EQ(unreadable, 0);
    EXPECT_GT(reported, 0);
    // Each write has a temporary file of its own; a later open removes a dead writer's, so at
    // most the last killed write's is left.
    int temps = 0;
    for (const std::string& name : dir.List("SaveData")) {
        const bool temp = name.starts_with("CrashStage.json.") && name.ends_with(".tmp");
        temps += temp;
        EXPECT_TRUE(name == "CrashStage.json" || temp) << name;
    }
    EXPECT_LE(temps, 1);
    SaveReadWriter::SetPersistentDataPath("");
}

}  // namespace
