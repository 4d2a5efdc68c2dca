#pragma once
// One entry of the movie build's stage list.
#include <cstdint>
#include <string>

namespace Marrowby::ForCreative {

struct StageData {
    std::string Name;   // the stage's scene name; also the button label
    int32_t Index = 0;  // set in the editor; nothing reads it
    bool operator==(const StageData&) const = default;
};

}  // namespace Marrowby::ForCreative
