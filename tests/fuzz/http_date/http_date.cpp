// A server "Date" header of any bytes.
#include <cstdint>
#include <string>

#include "game/config/RequestDataManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    App::Core::Manager::RequestDataManager::ParseHttpDate(
        std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
