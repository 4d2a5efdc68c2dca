/*
 * Pins how a locale string becomes a language name: the part before '_', '.' or '@' decides,
 * whatever its case. That part must match whole, so "jav" is not "ja", and an empty one gives
 * English.
 */
#include <gtest/gtest.h>

#include "engine/platform/SystemLanguage.h"

namespace {

TEST(SystemLanguage, FromLocaleStrings) {
    struct Case {
        const char* locale;
        const char* language;
    } cases[] = {
        {"ja_JP.UTF-8", "Japanese"}, {"ja", "Japanese"},
        {"JA_jp", "Japanese"},       {"ja.UTF-8", "Japanese"},
        {"ja@modifier", "Japanese"}, {"en_US.UTF-8", "English"},
        {"C.UTF-8", "English"},      {"C", "English"},
        {"POSIX", "English"},        {"", "English"},
        {"fr_FR", "Unknown"},        {"jav_ID", "Unknown"},
        {"_JP", "English"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Engine::SystemLanguageFromLocale(c.locale), c.language) << c.locale;
}

}  // namespace
