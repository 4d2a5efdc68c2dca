// Text of any bytes read by the engine's JSON reader: the same tree, or the same error, as the
// library's own parse.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/json/OrderedJsonReader.h"

namespace {

using Json = nlohmann::ordered_json;

template <class Read>
std::string Outcome(Read read) {
    try {
        const Json j = read();
        return j.dump() + " " + std::to_string(static_cast<int>(j.type()));
    } catch (const Json::exception& e) {
        return std::string("error ") + e.what();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (Outcome([&] { return Engine::ReadOrderedJson(text); }) !=
        Outcome([&] { return Json::parse(text); }))
        std::abort();
    return 0;
}
