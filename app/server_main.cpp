// The local server: serves the tuning files and the tracking reply under a root folder on
// loopback, so the game and the headless run can talk real HTTP without the internet.
//
// Its options are the rows of resources/options.txt that name it; --tracking scripts the reply at
// /apps/tracking/: message (the file, the default), blank (a white-space message), 503, notjson, or
// none (no reply within the game's 3 s).
//
// --port 0 (the default) picks a free port; --port-file receives the port once the server
// listens, so a script can wait for the file. SIGTERM or SIGINT stops the server cleanly.
#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "app/options/CommandLine.h"
#include "app/server/LocalServer.h"

namespace {

struct Options {
    std::string root = MARROWBY_RESOURCE_DIR "/server";
    std::string host = "127.0.0.1";
    int port = 0;
    std::string portFile;
    std::string tracking = "message";
};

// The scripted tracking reply of `kind`; false for an unknown kind.
bool ScriptTracking(Loopback::LocalServer& server, const std::string& kind) {
    const std::string path = "/apps/tracking/";
    const std::string blank =
        R"({"country_code":"JP","state_name":"","city_name":"","postal_code":"","message":"  "})";
    if (kind == "message") return true;
    if (kind == "blank")
        server.Script(path, {.body = blank});
    else if (kind == "503")
        server.Script(path, {.status = 503, .body = "{}"});
    else if (kind == "notjson")
        server.Script(path, {.body = "<html>not json</html>"});
    else if (kind == "none")
        server.Script(path, {.body = blank, .delaySeconds = 30});
    else
        return false;
    return true;
}

// Written under another name and renamed, so a waiting script never reads half a number.
bool WritePortFile(const std::string& path, int port) {
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << port << '\n';
        if (!out.flush()) return false;
    }
    std::error_code error;
    std::filesystem::rename(temp, path, error);
    return !error;
}

}  // namespace

int main(int argc, char** argv) {
    const App::Options::ParseOutcome parsed =
        App::Options::ParseProgramCommandLine("server", "local_server", argc, argv);
    if (!parsed.line) return parsed.status;
    const App::Options::CommandLine& line = *parsed.line;
    Options options;
    options.root = line.Text("--root", options.root);
    options.host = line.Text("--host", options.host);
    if (line.Has("--port"))
        options.port = static_cast<int>(App::Options::IntValue(line.Text("--port")));
    options.portFile = line.Text("--port-file");
    options.tracking = line.Text("--tracking", options.tracking);

    // Block the stop signals before any thread starts, so only sigwait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    Loopback::LocalServer server;
    server.requestLog = [](const std::string& request) {
        std::fputs((request + "\n").c_str(), stdout);
        std::fflush(stdout);
    };
    if (!ScriptTracking(server, options.tracking)) {
        std::cerr << "local_server: unknown tracking reply " << options.tracking << "\n";
        return 2;
    }
    if (!server.Start(options.root, options.host, options.port)) {
        std::cerr
            << "local_server: cannot serve " << options.root << " on " << options.host << ":"
            << options.port
            << " (not a folder, or the address cannot be bound: taken or not this machine's)\n";
        return 1;
    }
    if (!Loopback::LocalServer::IsLoopbackHost(options.host))
        std::cerr << "warning: " << options.host
                  << " is not loopback: the served folder is open to the network\n";
    std::cout << "serving " << options.root << " on http://" << options.host << ":" << server.port()
              << "/" << std::endl;
    if (!options.portFile.empty() && !WritePortFile(options.portFile, server.port())) {
        std::cerr << "local_server: cannot write " << options.portFile << "\n";
        return 1;
    }

    int received = 0;
    sigwait(&stopSignals, &received);
    server.Stop();
    std::cout << "stopped" << std::endl;
    return 0;
}
