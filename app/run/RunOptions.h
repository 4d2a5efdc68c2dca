#pragma once
// The options of a run of the game, headless or in a window.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

struct HeadlessOptions {
    std::string dataDir;    // empty: build/run-data under the source tree
    std::string serverUrl;  // empty: the root in the game's settings, off this machine
    bool developmentBuild = false;
    double maxSeconds = 600;
    bool verbose = false;
    std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();
    int stopAfterPairs = 0;  // above 0: quit after that many pairs (to show a resumed stage)
    std::string systemLanguage = "English";  // as the engine names it; from LANG or --language
    std::string consent = "agree";           // the consent dialog's button the run touches
    std::string launchUrl;                   // the launch URL's parameter text
    bool iconPreview = false;                // step the icon-preview tool scene instead of playing
    std::optional<uint64_t> seed;            // --seed; none: derived from the time of start
    std::string adsScript = "fill";          // the ad-mediation script: a name or a JSON file
};
