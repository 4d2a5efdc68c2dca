#pragma once
// The --ads script both programs install in the ad-mediation stand-in.
#include <functional>
#include <optional>
#include <string>

#include "sdk/ad_mediation/LocalAdMediation.h"

// A script file is a few lines of JSON; one past this is refused unread.
inline constexpr size_t kMaxAdScriptBytes = 1u << 20;

// The script of `nameOrFile`: "fill", "no-fill", "show-fails", "late-reward" or a JSON file; none
// (after one line to `say`) when it is neither.
std::optional<Sdk::AdMediationScript> ReadAdScript(
    const std::string& nameOrFile, const std::function<void(const std::string&)>& say);
