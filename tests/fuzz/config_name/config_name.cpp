// A configuration name of any bytes: checked, and when plain, built into the tuning address.
#include <cstdint>
#include <string>

#include "game/config/ConfigName.h"
#include "game/config/RequestConfigDataManager.h"

using namespace App::Core::Manager;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string name(reinterpret_cast<const char*>(data), size);
    const bool plain = IsPlainConfigName(name);
    RequestConfigDataManager::BuildUrl("https://example.invalid/", "com.marrowby.game.dev",
                                       plain ? name : RequestConfigDataManager::kDefaultFileType,
                                       "1.0.0", static_cast<int>(size % 1000));
    return 0;
}
