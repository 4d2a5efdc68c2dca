#pragma once
// The device's system language as the engine names it ("English", "Japanese", ...), read from a
// POSIX locale string such as the LANG variable.
#include <string>

namespace Engine {

// "ja_JP.UTF-8" gives "Japanese", "en_US" gives "English"; an empty, "C" or "POSIX" locale gives
// "English" (the platform default); any other language gives "Unknown".
std::string SystemLanguageFromLocale(const std::string& locale);

}  // namespace Engine
