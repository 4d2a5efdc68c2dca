// The sample game played by the headless run's bot, twice from one seed on a fixed step with the
// tuning reply answered in-process: both runs end in one state.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/headless/PlayBot.h"
#include "engine/core/World.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Scene.h"
#include "engine/storage/AtomicFile.h"
#include "game/data/SaveDataUtil.h"
#include "game/data/SaveReadWriter.h"
#include "game/flow/GameManager.h"
#include "game/stage/StageDataHolder.h"
#include "sdk/common/Services.h"
#include "support/StateHash.h"
#include "support/TempFolder.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Serves the bundled configuration server's files by path; the query is dropped.
std::optional<Engine::HttpResponse> Serve(const std::string& url) {
    const size_t host = url.find("://");
    const size_t path = url.find('/', host == std::string::npos ? 0 : host + 3);
    std::string file = path == std::string::npos ? "" : url.substr(path);
    file = file.substr(0, file.find('?'));
    Engine::HttpResponse reply;
    if (auto body = Engine::ReadFile(MARROWBY_RESOURCE_DIR "/server" + file)) {
        reply.status = 200;
        reply.body = *body;
    } else {
        reply.status = 404;
        reply.error = Engine::HttpError::HttpStatus;
        reply.errorText = "HTTP 404";
    }
    return reply;
}

// Fingerprints a world mid-run: objects, found items, the game state and the stored flags.
// Wall-clock figures (server dates, timings) are left out.
void Snapshot(Engine::World& world, TestSupport::StateHash& hash) {
    hash.AddObjects(world);
    hash.Add("state " + std::to_string(static_cast<int>(GameManager::Instance()->State())));
    if (auto* holder = world.FindFirstObjectByType<Marrowby::Game::StageDataHolder>())
        hash.Add("found " + std::to_string(holder->GetCurTotalCount()) + " of " +
                 std::to_string(holder->GetTotalCount()));
    std::vector<std::string> keys = {
        SaveDataUtil::IsTapTutorialDoneStr, SaveDataUtil::LastStageIndexStr,
        SaveDataUtil::IsSoundOnStr,         SaveDataUtil::IsVibrationOnStr,
        SaveDataUtil::HasMagnifyLensCount,  SaveDataUtil::MagnifyLensPresentCount,
        SaveDataUtil::ShowInterstitialCount};
    for (int stage = 0; stage < 4; ++stage) {
        keys.push_back(SaveDataUtil::StageClearStatusStr + std::to_string(stage));
        keys.push_back(SaveDataUtil::StageProgressStr + std::to_string(stage));
    }
    hash.AddPrefs(world.prefs(), keys);
}

// One start of the game on `data` (a new world reading what earlier starts saved) that plays
// `frames` frames, calling `each(world, frame)` after every frame, then quits.
template <class Each>
void Session(const TestSupport::TempFolder& data, uint64_t seed, int frames, Each each) {
    Engine::World world({.persistentDataPath = data.path(), .seed = seed});
    world.http().SetResponder(Serve);
    Marrowby::Data::SaveReadWriter::SetPersistentDataPath(data.path());
    Sdk::Services sdk(world);
    SaveDataUtil::SetIsTapTutorialDone(true);  // the play bot plays pairs, not the tutorial
    EXPECT_NE(world.scenes().LoadScene("Main"), nullptr);
    PlayBot bot(world, [](const std::string&) {});
    for (int i = 1; i <= frames; ++i) {
        bot.BeforeFrame();
        world.Step(kFrame);
        if (each(world, i)) break;
    }
    world.Quit();
}

// The save files a run left, one fact each.
void AddSaveFiles(const TestSupport::TempFolder& data, TestSupport::StateHash& hash) {
    for (const std::string& name : data.List("SaveData"))
        hash.Add(name + ": " + Engine::ReadFile(data / ("SaveData/" + name)).value_or("?"));
}

constexpr int kFrames = 900;  // 15 s: the tuning download, the first stage won, pairs midway

// Plays `frames` frames from a fresh data folder, fingerprinting halfway, at the end, and the save
// files the run left.
TestSupport::StateHash Play(uint64_t seed, int frames) {
    TestSupport::TempFolder data;
    TestSupport::StateHash hash;
    Session(data, seed, frames, [&](Engine::World& world, int i) {
        if (i == frames / 2 || i == frames) Snapshot(world, hash);
        return false;
    });
    AddSaveFiles(data, hash);
    return hash;
}

// What a run leaves to the next: the game state, the items found, the stored flags and the save
// files (object poses and frame counts depend on when the run started).
void EndState(Engine::World& world, TestSupport::StateHash& hash) {
    TestSupport::StateHash objects;  // dropped: poses follow the frame the stage started in
    Snapshot(world, objects);
    const std::string& text = objects.text();
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end - at);
        if (line.starts_with("state ") || line.starts_with("found ") || line.starts_with("pref "))
            hash.Add(line);
        at = end == std::string::npos ? text.size() : end + 1;
    }
}

TEST(Determinism, OneSeedPlaysTheSampleGameToOneState) {
    const TestSupport::StateHash first = Play(7, kFrames);
    const TestSupport::StateHash second = Play(7, kFrames);
    EXPECT_EQ(first.text(), second.text());
    // The bot got to play: the stage is won at the end.
    EXPECT_NE(first.text().find("found 12 of 12"), std::string::npos) << first.text();
}

// A change that alters play must change this on purpose: set it to the value the failure prints.
constexpr uint64_t kSeed7Fingerprint = 0x4e8dc3c23f773634;

TEST(Determinism, SeedSevenPlaysToItsPinnedFingerprint) {
    const TestSupport::StateHash run = Play(7, kFrames);
    EXPECT_EQ(run.value(), kSeed7Fingerprint)
        << "seed 7 now plays to fingerprint 0x" << std::hex << run.value()
        << "; when play changed on purpose, set kSeed7Fingerprint to it";
}

// Plays on `data` until the stage is won (at most `frames` frames); the end state then.
TestSupport::StateHash PlayToTheWin(const TestSupport::TempFolder& data, int frames) {
    TestSupport::StateHash end;
    Session(data, 7, frames, [&](Engine::World& world, int) {
        GameManager* gm = GameManager::Instance();
        if (!gm || gm->State() != GameManager::GameState::Win) return false;
        EndState(world, end);
        return true;
    });
    // Keys in sorted order: a save file lists its items in the order they were found.
    for (const std::string& name : data.List("SaveData"))
        end.Add(name + ": " +
                nlohmann::json::parse(Engine::ReadFile(data / ("SaveData/" + name)).value_or("?"),
                                      nullptr, false)
                    .dump());
    return end;
}

TEST(Determinism, AStopHalfWayResumesFromTheSaveFilesToTheSameEnd) {
    TestSupport::TempFolder wholeData, stoppedData;
    const TestSupport::StateHash whole = PlayToTheWin(wholeData, kFrames);
    bool midway = false;
    Session(stoppedData, 7, kFrames / 2, [&](Engine::World& world, int) {
        auto* holder = world.FindFirstObjectByType<Marrowby::Game::StageDataHolder>();
        midway = holder && holder->GetCurTotalCount() > 0;
        return false;
    });
    ASSERT_TRUE(midway) << "the first half found no pair: nothing to resume";
    const TestSupport::StateHash resumed = PlayToTheWin(stoppedData, kFrames);
    EXPECT_NE(whole.text().find("found 12 of 12"), std::string::npos) << whole.text();
    EXPECT_EQ(resumed.text(), whole.text());
}

}  // namespace
