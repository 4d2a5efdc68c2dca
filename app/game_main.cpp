// The game, headless: plays the bundled sample game from start-up to a won stage and prints the
// course of play. See README.md.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/headless/HeadlessRun.h"
#include "app/headless/IconPreviewRun.h"
#include "app/headless/SoakRun.h"
#include "engine/platform/SystemLanguage.h"

namespace {
// Goes to standard output both for --help and after an unknown option, while the error lines
// themselves go to standard error.
void Usage() {
    std::puts(
        "usage: marrowby [--data DIR] [--server URL] [--dev] [--max-seconds N] [--stop-after-pairs "
        "N] [--verbose]\n"
        "       [--language NAME] [--icon-preview] [--seed N] [--ads SCRIPT]\n"
        "  --data DIR        the player's data folder (preferences, save files, event logs)\n"
        "  --server URL      root URL of the configuration server\n"
        "  --dev             run as a development (movie) build\n"
        "  --max-seconds N   give up after N seconds of game time (default 600)\n"
        "  --stop-after-pairs N  quit after N pairs (the next run resumes the stage)\n"
        "  --ads SCRIPT      advertisements: fill (default), no-fill, show-fails, late-reward or "
        "a\n"
        "                    JSON file {\"rewarded\": {\"fill\": true, \"reward\": "
        "\"after_close\"}, ...}\n"
        "  --verbose         print every engine log line\n"
        "  --language NAME   the system language, e.g. Japanese (default: from LANG)\n"
        "  --consent agree|disagree  the consent dialog's button to touch (default agree)\n"
        "  --launch-url TEXT the parameter text of the URL the app was opened with, e.g. optout=1\n"
        "  (tools/run also takes --tracking message|blank|503|notjson|none for the server's "
        "reply)\n"
        "  --icon-preview    step the item icon preview tool through every sample item\n"
        "  --seed N          the seed of every random number (default: from the time; printed)\n"
        "  --soak N          play N stages back to back in one process; print speed and memory");
}
}  // namespace

// Parses the command line into one HeadlessOptions and hands it to one of three runs, whose result
// becomes the exit code. A missing value, an unknown option or a bad --consent ends with 2 before
// a run starts; --help ends with 0 as soon as it is met, whatever follows it.
int main(int argc, char** argv) {
    HeadlessOptions options;  // its clock starts here, as near the process start as main gets
    int soakStages = 0;
    // LANG is read before the arguments, so --language overrides it. Without LANG the default in
    // HeadlessOptions, English, stays.
    if (const char* lang = std::getenv("LANG"))
        options.systemLanguage = Engine::SystemLanguageFromLocale(lang);
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the argument after the current option and moves i onto it, so the loop does not
        // read it again as an option. Call it once per option: a second call would swallow the
        // next argument too.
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
        else if (a == "--ads")
            options.adsScript = value();
        else if (a == "--stop-after-pairs")
            options.stopAfterPairs = std::atoi(value().c_str());
        else if (a == "--language")
            options.systemLanguage = value();
        else if (a == "--seed") {
            const std::string text = value();
            // from_chars must use up the whole text: "12x" stops at the x and is refused, as are
            // an empty text, "-5" and a number too large for 64 bits. A refused seed does not end
            // the run.
            uint64_t seed = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
            if (error == std::errc() && end == text.data() + text.size())
                options.seed = seed;
            else
                std::fprintf(stderr,
                             "--seed %s is not a whole number; the seed comes from the time\n",
                             text.c_str());
        } else if (a == "--verbose")
            options.verbose = true;
        else if (a == "--consent") {
            // Checked here because LaunchBot touches Agree for every answer other than "disagree";
            // a misspelt answer would otherwise pass as consent.
            options.consent = value();
            if (options.consent != "agree" && options.consent != "disagree") {
                std::fprintf(stderr, "--consent takes agree or disagree\n");
                return 2;
            }
        } else if (a == "--launch-url")
            options.launchUrl = value();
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
    // Soak comes before the icon preview when both are given. atoi yields 0 for text without a
    // leading number, so such a --soak value falls through to the ordinary choice below.
    if (soakStages > 0) return RunSoak(options, soakStages);
    return options.iconPreview ? RunIconPreview(options) : RunHeadless(options);
}
