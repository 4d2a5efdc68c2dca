// The game, headless: plays the bundled sample game from start-up to a won stage and prints the
// course of play. See README.md; its options are the rows of resources/options.txt.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/headless/HeadlessRun.h"
#include "app/headless/IconPreviewRun.h"
#include "app/headless/SoakRun.h"
#include "app/options/CommandLine.h"
#include "engine/platform/SystemLanguage.h"

int main(int argc, char** argv) {
    HeadlessOptions options;  // its clock starts here, as near the process start as main gets
    // A reader that goes away early (`| head`) must not end the run before it saves: writes to
    // the closed pipe then fail instead.
    std::signal(SIGPIPE, SIG_IGN);
    const App::Options::ParseOutcome parsed =
        App::Options::ParseProgramCommandLine("game", "marrowby", argc, argv);
    if (!parsed.line) return parsed.status;
    const App::Options::CommandLine& line = *parsed.line;
    using App::Options::IntValue;
    using App::Options::RealValue;

    if (const char* lang = std::getenv("LANG"))
        options.systemLanguage = Engine::SystemLanguageFromLocale(lang);
    options.dataDir = line.Text("--data");
    options.serverUrl = line.Text("--server");
    options.developmentBuild = line.Has("--dev");
    if (line.Has("--max-seconds")) options.maxSeconds = RealValue(line.Text("--max-seconds"));
    options.adsScript = line.Text("--ads", options.adsScript);
    if (line.Has("--stop-after-pairs"))
        options.stopAfterPairs = static_cast<int>(IntValue(line.Text("--stop-after-pairs")));
    options.systemLanguage = line.Text("--language", options.systemLanguage);
    if (line.Has("--seed")) options.seed = IntValue(line.Text("--seed"));
    options.verbose = line.Has("--verbose");
    options.consent = line.Text("--consent", options.consent);
    options.launchUrl = line.Text("--launch-url");
    options.iconPreview = line.Has("--icon-preview");
    if (line.Has("--soak"))
        return RunSoak(options, static_cast<int>(IntValue(line.Text("--soak"))));
    return options.iconPreview ? RunIconPreview(options) : RunHeadless(options);
}
