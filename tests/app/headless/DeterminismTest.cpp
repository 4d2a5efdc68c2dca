// The sample game played by the headless run's bot, twice from one seed on a fixed step with the
// tuning reply answered in-process: both runs end in one state.
#include <gtest/gtest.h>

#include <memory>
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

// Plays `frames` frames from a fresh data folder, fingerprinting halfway, at the end, and the save
// files the run left.
std::string Play(uint64_t seed, int frames) {
    TestSupport::TempFolder data;
    TestSupport::StateHash hash;
    {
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
            if (i == frames / 2 || i == frames) Snapshot(world, hash);
        }
        world.Quit();
    }
    for (const std::string& name : data.List("SaveData"))
        hash.Add(name + ": " + Engine::ReadFile(data / ("SaveData/" + name)).value_or("?"));
    return hash.text();
}

TEST(Determinism, OneSeedPlaysTheSampleGameToOneState) {
    constexpr int kFrames = 900;  // 15 s: the tuning download, the first stage won, pairs midway
    const std::string first = Play(7, kFrames);
    const std::string second = Play(7, kFrames);
    EXPECT_EQ(first, second);
    // The bot got to play: the stage is won at the end.
    EXPECT_NE(first.find("found 12 of 12"), std::string::npos) << first;
}

}  // namespace
