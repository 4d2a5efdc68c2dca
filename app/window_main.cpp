// The game in a desktop window, the mouse as the finger. See README.md; its options are the rows
// of resources/options.txt that the window takes.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/options/CommandLine.h"
#include "app/window/IconCapture.h"
#include "app/window/WindowRun.h"
#include "desktop/DesktopPlatform.h"
#include "desktop/Window.h"

int main(int argc, char** argv) {
    WindowRunOptions options;  // the game's clock starts here, as near the process start as main
    // A reader that goes away early (`| head`) must not end the run before it saves: writes to
    // the closed pipe then fail instead.
    std::signal(SIGPIPE, SIG_IGN);
    const App::Options::ParseOutcome parsed =
        App::Options::ParseProgramCommandLine("window", "marrowby_window", argc, argv);
    if (!parsed.line) return parsed.status;
    const App::Options::CommandLine& line = *parsed.line;
    using App::Options::IntValue;

    // Else SDL would draw off screen, for no one, for as long as the game runs.
    if (!Desktop::Window::HasDisplay()) {
        std::fputs(
            "marrowby_window: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); run it "
            "on a virtual one: xvfb-run -a -s \"-screen 0 1280x2000x24\" "
            "build/release/marrowby_window ...\n",
            stderr);
        return 2;
    }
    if (line.Has("--icons")) return RunIconCapture(line.Text("--icons"));
    options.game.systemLanguage =
        line.Text("--language", Desktop::DesktopPlatform::SystemLanguage());
    options.game.dataDir = line.Text("--data");
    options.game.serverUrl = line.Text("--server");
    options.game.developmentBuild = line.Has("--dev");
    options.game.adsScript = line.Text("--ads", options.game.adsScript);
    options.game.launchUrl = line.Text("--launch-url");
    options.game.verbose = line.Has("--verbose");
    options.game.iconPreview = line.Has("--icon-preview");
    if (line.Has("--seed")) options.game.seed = IntValue(line.Text("--seed"));
    if (line.Has("--frames")) options.frames = static_cast<int>(IntValue(line.Text("--frames")));
    options.screenshot = line.Text("--screenshot");
    if (!options.screenshot.empty() && options.frames <= 0) {
        std::fprintf(stderr, "marrowby_window: --screenshot needs --frames N\n");
        return 2;
    }
    // A run of a set number of frames is a picture or a measure: the same steps each time.
    options.host.fixedStep = options.frames > 0;
    return RunWindow(options);
}
