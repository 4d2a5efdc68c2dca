// The disk work of a launch, on the build machine's disk (argument 0) and on tmpfs (1): a first
// launch (a new preference database, the consent answer and the settled flag written and saved),
// a later launch (the database opened and the flags read), and the tuning cache written again
// with the bytes it already holds. Sync costs swing with the disk's load: compare on one machine.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/World.h"
#include "game/config/RequestConfigDataManager.h"
#include "game/launch/PrivacyTrackingConsentPrefs.h"

namespace {

namespace fs = std::filesystem;
using Prefs = Zu::Kesh::PrivacyTrackingConsentPrefs;

std::string MakeFolder(int64_t onTmpfs) {
    const fs::path base = onTmpfs ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "marrowby-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
}

Engine::WorldOptions Options(const std::string& folder) {
    Engine::WorldOptions o;
    o.persistentDataPath = folder;
    return o;
}

void SettleConsent() { Prefs::SettleAnswer(false); }

void BM_FirstLaunchPreferences(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        const std::string folder = MakeFolder(state.range(0));
        state.ResumeTiming();
        {
            Engine::World world(Options(folder));
            SettleConsent();
            benchmark::DoNotOptimize(Prefs::ConsentDialogShown());
        }
        state.PauseTiming();
        fs::remove_all(folder);
        state.ResumeTiming();
    }
}

void BM_LaterLaunchPreferences(benchmark::State& state) {
    const std::string folder = MakeFolder(state.range(0));
    {
        Engine::World world(Options(folder));
        SettleConsent();
    }
    for (auto _ : state) {
        Engine::World world(Options(folder));
        benchmark::DoNotOptimize(Prefs::TrackingApproved());
        benchmark::DoNotOptimize(Prefs::ConsentDialogShown());
    }
    fs::remove_all(folder);
}

void BM_TuningCacheSameBytes(benchmark::State& state) {
    const std::string folder = MakeFolder(state.range(0));
    Engine::World world(Options(folder));
    const std::string text(6000, 'x');
    App::Core::Manager::RequestConfigDataManager::SaveData(text);
    for (auto _ : state)
        benchmark::DoNotOptimize(App::Core::Manager::RequestConfigDataManager::SaveData(text));
    fs::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_FirstLaunchPreferences)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LaterLaunchPreferences)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TuningCacheSameBytes)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
