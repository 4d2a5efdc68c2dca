// The game as a player starts it: the headless program spawned against a loopback configuration
// server, timed from the spawn to its "first interactive frame" line (a later launch, its data
// folder on tmpfs or on disk), from the spawn to the exit of `--help`, and a whole first run to
// its won stage; each with the process's peak resident memory.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/server/LocalServer.h"

extern char** environ;

namespace {

// The program built beside this one, or MARROWBY_BENCH_GAME's (another build, to compare with).
std::string GameProgram() {
    const char* other = std::getenv("MARROWBY_BENCH_GAME");
    return other && *other ? other : MARROWBY_GAME;
}

struct Outcome {
    double secondsToLine = -1;  // to the first line holding the awaited text; -1: none
    double seconds = 0;         // to the exit
    int status = -1;
};

// The peak resident memory of a process still alive, from its own accounting: the usage a parent
// gets back also counts what the parent held when it spawned the child.
long PeakKbOf(pid_t pid) {
    FILE* status = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
    if (!status) return 0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) break;
    std::fclose(status);
    return kb;
}

std::vector<char*> ArgvOf(std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return argv;
}

// Runs the game with `args`, its output read for `awaited`: for the times, as a shell would start
// it.
Outcome Spawn(const std::vector<std::string>& args, const std::string& awaited) {
    std::vector<std::string> copies = args;
    copies.insert(copies.begin(), GameProgram());
    std::vector<char*> argv = ArgvOf(copies);
    int out[2];
    Outcome outcome;
    if (::pipe2(out, O_CLOEXEC) != 0) return outcome;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    const auto since = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    FILE* lines = ::fdopen(out[0], "r");
    char line[4096];
    while (std::fgets(line, sizeof line, lines))
        if (outcome.secondsToLine < 0 && !awaited.empty() && std::strstr(line, awaited.c_str()))
            outcome.secondsToLine = since();
    std::fclose(lines);
    int status = 0;
    if (rc == 0) ::waitpid(pid, &status, 0);
    outcome.seconds = since();
    outcome.status = rc == 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

// The peak resident memory of the game run with `args`. The child is traced only to stop it as
// it exits, when its peak can still be read.
long PeakKbOfRun(const std::vector<std::string>& args) {
    std::vector<std::string> copies = args;
    copies.insert(copies.begin(), GameProgram());
    std::vector<char*> argv = ArgvOf(copies);
    int out[2];
    long peakKb = 0;
    if (::pipe2(out, O_CLOEXEC) != 0) return 0;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::dup2(out[1], 2);
        ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        ::raise(SIGSTOP);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    if (pid < 0) {
        ::close(out[0]);
        return 0;
    }
    bool open = true, exited = false, started = false;
    int status = 0;
    while (!exited) {
        pollfd p{out[0], POLLIN, 0};
        if (open && ::poll(&p, 1, 1) > 0) {
            char buffer[4096];
            if (::read(out[0], buffer, sizeof buffer) <= 0) open = false;  // the output is dropped
        }
        while (const pid_t got = ::waitpid(pid, &status, open ? WNOHANG : 0)) {
            if (got < 0 || WIFEXITED(status) || WIFSIGNALED(status)) {
                exited = true;
                break;
            }
            int signal = WSTOPSIG(status);
            if (signal == SIGSTOP && !started && !(status >> 16)) {
                ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACEEXIT | PTRACE_O_TRACEEXEC);
                started = true;
                signal = 0;
            } else if (status >> 16 == PTRACE_EVENT_EXIT) {
                peakKb = PeakKbOf(pid);
                signal = 0;
            } else if (status >> 16 == PTRACE_EVENT_EXEC) {
                signal = 0;
            }
            ::ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(signal)));
            if (!open) continue;
            break;
        }
    }
    ::close(out[0]);
    return peakKb;
}

struct Server {
    Loopback::LocalServer server;
    bool ok = server.Start(MARROWBY_RESOURCE_DIR "/server");
    std::string url() const { return "http://127.0.0.1:" + std::to_string(server.port()) + "/"; }
};

std::string FreshFolder(bool onDisk) {
    const std::filesystem::path parent =
        onDisk ? std::filesystem::temp_directory_path() : std::filesystem::path("/dev/shm");
    std::string pattern = (parent / "marrowby-bench-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? pattern : "";
}

// Argument 0: the data folder on tmpfs; 1: on disk.
void BM_LaterLaunchToFirstFrame(benchmark::State& state) {
    Server s;
    const std::string data = FreshFolder(state.range(0) != 0);
    if (!s.ok || data.empty()) return state.SkipWithError("no server or no folder");
    const std::vector<std::string> args = {"--server", s.url(), "--data",        data,
                                           "--seed",   "1",     "--max-seconds", "0.2"};
    Spawn(args, "");  // the first launch answers the consent dialog
    for (auto _ : state) {
        const Outcome o = Spawn(args, "first interactive frame");
        if (o.secondsToLine < 0) return state.SkipWithError("no first interactive frame");
        state.SetIterationTime(o.secondsToLine);
    }
    state.counters["peakKB"] = static_cast<double>(PeakKbOfRun(args));
    std::filesystem::remove_all(data);
}

void BM_HelpSpawnToExit(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(Spawn({"--help"}, "").seconds);
    state.counters["peakKB"] = static_cast<double>(PeakKbOfRun({"--help"}));
}

// A first launch played to its won stage, as the README's run command plays it.
void BM_WholeFirstRun(benchmark::State& state) {
    Server s;
    if (!s.ok) return state.SkipWithError("no server");
    const auto run = [&](const auto& play) {
        const std::string data = FreshFolder(false);
        const auto outcome =
            play(std::vector<std::string>{"--server", s.url(), "--data", data, "--seed", "1"});
        std::filesystem::remove_all(data);
        return outcome;
    };
    for (auto _ : state) {
        const Outcome o = run([](const auto& args) { return Spawn(args, ""); });
        if (o.status != 0) return state.SkipWithError("the run failed");
        state.SetIterationTime(o.seconds);
    }
    state.counters["peakKB"] =
        static_cast<double>(run([](const auto& args) { return PeakKbOfRun(args); }));
}

}  // namespace

BENCHMARK(BM_LaterLaunchToFirstFrame)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HelpSpawnToExit)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeFirstRun)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
