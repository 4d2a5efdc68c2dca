// The game in a desktop window, the mouse as the finger. See README.md.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/window/IconCapture.h"
#include "app/window/WindowRun.h"
#include "desktop/DesktopPlatform.h"

namespace {
void Usage() {
    std::puts(
        "usage: marrowby_window [--data DIR] [--server URL] [--dev] [--language NAME] [--ads "
        "SCRIPT]\n"
        "                       [--seed N] [--launch-url TEXT] [--verbose] [--screenshot FILE "
        "--frames N]\n"
        "  --data DIR         the player's data folder (preferences, save files, event logs)\n"
        "  --server URL       root URL of the configuration server\n"
        "  --dev              run as a development (movie) build\n"
        "  --language NAME    the system language, e.g. Japanese (default: the desktop's)\n"
        "  --ads SCRIPT       advertisements: fill (default), no-fill, show-fails, late-reward or "
        "a JSON file\n"
        "  --seed N           the seed of every random number (default: from the time)\n"
        "  --launch-url TEXT  the parameter text of the URL the game was opened with\n"
        "  --verbose          print every engine log line\n"
        "  --frames N         quit after N frames (each then steps 1/60 s)\n"
        "  --screenshot FILE  write the last frame (--frames N) as a PNG\n"
        "  --icons DIR        draw the item and stage icons as sprites into DIR and quit");
}

bool WholeNumber(const std::string& text, long long& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}
}  // namespace

int main(int argc, char** argv) {
    WindowRunOptions options;  // the game's clock starts here, as near the process start as main
    options.game.systemLanguage = Desktop::DesktopPlatform::SystemLanguage();
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        long long number = 0;
        if (a == "--data") {
            options.game.dataDir = value();
        } else if (a == "--server") {
            options.game.serverUrl = value();
        } else if (a == "--dev") {
            options.game.developmentBuild = true;
        } else if (a == "--language") {
            options.game.systemLanguage = value();
        } else if (a == "--ads") {
            options.game.adsScript = value();
        } else if (a == "--launch-url") {
            options.game.launchUrl = value();
        } else if (a == "--verbose") {
            options.game.verbose = true;
        } else if (a == "--screenshot") {
            options.screenshot = value();
        } else if (a == "--seed" || a == "--frames") {
            const std::string text = value();
            if (!WholeNumber(text, number) || number < 0) {
                std::fprintf(stderr, "%s %s is not a whole number\n", a.c_str(), text.c_str());
                return 2;
            }
            if (a == "--seed")
                options.game.seed = static_cast<uint64_t>(number);
            else
                options.frames = static_cast<int>(std::min(number, 1000000000LL));
        } else if (a == "--icons") {
            return RunIconCapture(value());
        } else if (a == "--help" || a == "-h") {
            Usage();
            return 0;
        } else {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            Usage();
            return 2;
        }
    }
    if (!options.screenshot.empty() && options.frames <= 0) {
        std::fprintf(stderr, "--screenshot needs --frames N\n");
        return 2;
    }
    // A run of a set number of frames is a picture or a measure: the same steps each time.
    options.host.fixedStep = options.frames > 0;
    return RunWindow(options);
}
