// Two worlds in one process, stepped in turn: what the game's statics hand out inside a frame
// (random numbers, the SDK registry, the app configuration, the save folder, the stored flags and
// their events) belongs to the world whose frame runs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/data/AppConfigReader.h"
#include "game/data/DataTestSupport.h"
#include "game/data/SaveDataUtil.h"
#include "game/data/SaveReadWriter.h"
#include "sdk/common/EventLog.h"
#include "sdk/common/Services.h"

namespace {

using Lines = std::vector<std::string>;
using Marrowby::Data::AppConfigReader;
using Marrowby::Data::SaveReadWriter;

// Each frame: one analytics event, one draw, and, for a toggler, a sound switch; writes what the
// statics answer.
class Neighbour : public Engine::Component {
  public:
    Neighbour(Lines& trace, std::string folder, bool toggles)
        : trace_(trace), folder_(std::move(folder)), toggles_(toggles) {
        SetUpdates(Engine::Updates::Update);
    }

  protected:
    void Start() override {
        SaveReadWriter::SetPersistentDataPath(folder_);
        SaveDataUtil::OnSoundStatusChange().Subscribe(this, [this](bool) { ++soundEvents_; });
    }
    void Update() override {
        Sdk::Services::Get().productAnalytics().AddDesignEvent("frame");
        if (toggles_) SaveDataUtil::SetIsSoundOn(!SaveDataUtil::IsSoundOn());
        trace_.push_back("draw " + std::to_string(Engine::Random::Range(0, 1000000)) + " sdk " +
                         std::to_string(Sdk::Services::Get().eventLog().lines().size()) + " app " +
                         AppConfigReader::Instance()->AmazonAppId() + " own folder " +
                         std::to_string(SaveReadWriter::PersistentDataPath() == folder_) +
                         " sound " + std::to_string(SaveDataUtil::IsSoundOn()) + " heard " +
                         std::to_string(soundEvents_));
    }

  private:
    Lines& trace_;
    std::string folder_;
    bool toggles_;
    int soundEvents_ = 0;
};

// A world with its own resources (an app configuration naming `appId`), folder and registry.
struct Side {
    Side(const std::string& appId, uint64_t seed, Lines& trace, bool toggles) {
        scratch.PutResource(
            "data/AppConfig.json",
            R"({"type":"AppConfig","fields":{"AmazonAppID_Android":")" + appId + R"("}})");
        scratch.world.random().Seed(seed);
        sdk = std::make_unique<Sdk::Services>(scratch.world);
        scratch.world.CreateObject("neighbour")
            ->AddComponent<Neighbour>(trace, scratch.persistent.path(), toggles);
    }
    ScratchWorld scratch;
    std::unique_ptr<Sdk::Services> sdk;
};

TEST(TwoGameWorlds, InterleavedWorldsGiveTheGameWhatEachWouldGiveAlone) {
    constexpr int kFrames = 6;
    Lines alone;
    {
        Side a("app-a", 1, alone, false);
        a.scratch.world.StepFrames(kFrames, 0.1f);
    }
    Lines first, second;
    Side a("app-a", 1, first, false);
    Side b("app-b", 2, second, true);
    for (int i = 0; i < kFrames; ++i) {
        b.scratch.world.Step(0.1f);
        a.scratch.world.Step(0.1f);
        b.scratch.world.Step(0.1f);
    }
    EXPECT_EQ(first, alone);
    ASSERT_FALSE(second.empty());
    EXPECT_NE(second.back().find("app app-b own folder 1"), std::string::npos) << second.back();
    EXPECT_NE(second.back().find("heard 12"), std::string::npos) << second.back();
}

}  // namespace
