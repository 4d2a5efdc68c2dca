// The game, headless: plays the bundled sample game from start-up to a won stage and prints the
// course of play. See README.md.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/headless/HeadlessRun.h"
#include "app/headless/IconPreviewRun.h"
#include "app/headless/SoakRun.h"
#include "engine/platform/SystemLanguage.h"

namespace {
void Usage() {
    std::puts(
        "usage: marrowby [--data DIR] [--server URL] [--dev] [--max-seconds N] [--stop-after-pairs "
        "N] [--verbose]\n"
        "       [--language NAME] [--icon-preview]\n"
        "  --data DIR        the player's data folder (preferences, save files, event logs)\n"
        "  --server URL      root URL of the configuration server\n"
        "  --dev             run as a development (movie) build\n"
        "  --max-seconds N   give up after N seconds of game time (default 600)\n"
        "  --stop-after-pairs N  quit after N pairs (the next run resumes the stage)\n"
        "  --verbose         print every engine log line\n"
        "  --language NAME   the system language, e.g. Japanese (default: from LANG)\n"
        "  --icon-preview    step the item icon preview tool through every sample item\n"
        "  --soak N          play N stages back to back in one process; print speed and memory");
}
}  // namespace

int main(int argc, char** argv) {
    HeadlessOptions options;  // its clock starts here, as near the process start as main gets
    int soakStages = 0;
    if (const char* lang = std::getenv("LANG"))
        options.systemLanguage = Engine::SystemLanguageFromLocale(lang);
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--data")
            options.dataDir = value();
        else if (a == "--server")
            options.serverUrl = value();
        else if (a == "--dev")
            options.developmentBuild = true;
        else if (a == "--max-seconds")
            options.maxSeconds = std::atof(value().c_str());
        else if (a == "--stop-after-pairs")
            options.stopAfterPairs = std::atoi(value().c_str());
        else if (a == "--language")
            options.systemLanguage = value();
        else if (a == "--verbose")
            options.verbose = true;
        else if (a == "--icon-preview")
            options.iconPreview = true;
        else if (a == "--soak")
            soakStages = std::atoi(value().c_str());
        else if (a == "--help" || a == "-h") {
            Usage();
            return 0;
        } else {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            Usage();
            return 2;
        }
    }
    if (soakStages > 0) return RunSoak(options, soakStages);
    return options.iconPreview ? RunIconPreview(options) : RunHeadless(options);
}
