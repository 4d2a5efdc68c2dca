// The local server: serves the tuning files and the tracking reply under a root folder on
// loopback, so the game and the headless run can talk real HTTP without the internet.
//
//   local_server [--root DIR] [--host 127.0.0.1] [--port N] [--port-file PATH] [--tracking KIND]
//
// --tracking scripts the reply at /apps/tracking/: message (the file, the default), blank (a
// white-space message), 503, notjson, or none (no reply within the game's 3 s).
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
#include <string_view>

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

bool ParsePort(const std::string& text, int& port) {
    size_t used = 0;
    try {
        port = std::stoi(text, &used);
    } catch (const std::exception&) {
        return false;
    }
    return used == text.size() && port >= 0 && port <= 65535;
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (i + 1 >= argc) return false;
        const std::string value = argv[++i];
        if (flag == "--root") {
            options.root = value;
        } else if (flag == "--host") {
            options.host = value;
        } else if (flag == "--port") {
            if (!ParsePort(value, options.port)) return false;
        } else if (flag == "--port-file") {
            options.portFile = value;
        } else if (flag == "--tracking") {
            options.tracking = value;
        } else {
            return false;
        }
    }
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
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::cerr << "usage: " << argv[0]
                  << " [--root DIR] [--host ADDRESS] [--port N] [--port-file PATH]"
                     " [--tracking message|blank|503|notjson|none]\n";
        return 2;
    }

    // Block the stop signals before any thread starts, so only sigwait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    Loopback::LocalServer server;
    server.requestLog = [](const std::string& line) {
        std::fputs((line + "\n").c_str(), stdout);
        std::fflush(stdout);
    };
    if (!ScriptTracking(server, options.tracking)) {
        std::cerr << "unknown tracking reply " << options.tracking << "\n";
        return 2;
    }
    if (!server.Start(options.root, options.host, options.port)) {
        std::cerr << "cannot serve " << options.root << " on " << options.host << ":"
                  << options.port << "\n";
        return 1;
    }
    if (!Loopback::LocalServer::IsLoopbackHost(options.host))
        std::cerr << "warning: " << options.host
                  << " is not loopback: the served folder is open to the network\n";
    std::cout << "serving " << options.root << " on http://" << options.host << ":" << server.port()
              << "/" << std::endl;
    if (!options.portFile.empty() && !WritePortFile(options.portFile, server.port())) {
        std::cerr << "cannot write " << options.portFile << "\n";
        return 1;
    }

    int received = 0;
    sigwait(&stopSignals, &received);
    server.Stop();
    std::cout << "stopped" << std::endl;
    return 0;
}
