// A tuning reply of any bytes, handed to the tuning values and read back by every getter, then
// read from the cache as a typed value.
#include <map>

#include "fuzz/FuzzSupport.h"
#include "game/config/ConfigManager.h"
#include "game/config/RequestConfigDataManager.h"

using App::Core::Manager::ConfigManager;
using App::Core::Manager::RequestConfigDataManager;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Engine::World& world = Fuzz::ScratchWorld();
    static ConfigManager* config = world.CreateObject("Config")->AddComponent<ConfigManager>();
    const std::string text(reinterpret_cast<const char*>(data), size);
    config->SetJson(text);
    config->GetFirstReviewStage();
    config->GetReviewFrequency();
    config->GetTestName();
    config->GetErrorNumForAd();
    config->GetAdInterval();
    config->GetCompassTutorialStageNo();
    config->GetCompassTutorialItemCount();
    config->GetPresentMagnifyLensSecond();
    config->GetPresentMagnifyLensCount();
    config->GetBool("flag", false);
    config->GetString("name", "");
    if (RequestConfigDataManager::SaveData(text))
        RequestConfigDataManager::GetData<std::map<std::string, int>>();
    return 0;
}
