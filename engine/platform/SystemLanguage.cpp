#include "engine/platform/SystemLanguage.h"

#include <algorithm>
#include <cctype>

namespace Engine {

std::string SystemLanguageFromLocale(const std::string& locale) {
    // The language is the part before the territory, code set and modifier: "ja" of "ja_JP.UTF-8".
    std::string code = locale.substr(0, locale.find_first_of("_.@"));
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (code.empty() || code == "c" || code == "posix" || code == "en") return "English";
    if (code == "ja") return "Japanese";
    return "Unknown";
}

}  // namespace Engine
