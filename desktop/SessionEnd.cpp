#include "desktop/SessionEnd.h"

#include <dlfcn.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <utility>

namespace Desktop {

namespace {
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

volatile std::sig_atomic_t g_signal = 0;
struct sigaction g_previous[std::size(kSignals)];
std::function<void()>* g_onDisplayLost = nullptr;
int g_depth = 0;  // session ends alive

// Xlib's types, by their shape: SDL loads libX11, the program does not link it itself.
struct XDisplay;
using IOErrorHandler = int (*)(XDisplay*);
using SetIOErrorHandler = IOErrorHandler (*)(IOErrorHandler);
IOErrorHandler g_previousIOHandler = nullptr;

void NoteSignal(int signal) {
    if (g_signal == 0) g_signal = signal;
}

[[noreturn]] int DisplayLost(XDisplay*) {
    std::fputs("the display connection was lost; quitting\n", stderr);
    if (g_onDisplayLost && *g_onDisplayLost) (*g_onDisplayLost)();
    std::fflush(stdout);
    std::fflush(stderr);
    // The window, its context and SDL all talk to the dead connection: no destructors.
    _exit(1);
}

SetIOErrorHandler FindSetIOErrorHandler() {
    return reinterpret_cast<SetIOErrorHandler>(dlsym(RTLD_DEFAULT, "XSetIOErrorHandler"));
}
}  // namespace

SessionEnd::SessionEnd(std::function<void()> onDisplayLost)
    : previousOnDisplayLost_(g_onDisplayLost) {
    g_onDisplayLost = new std::function<void()>(std::move(onDisplayLost));
    if (g_depth++ > 0) return;  // a second window: the handlers are in already
    g_signal = 0;
    struct sigaction note {};
    note.sa_handler = NoteSignal;
    sigemptyset(&note.sa_mask);
    for (size_t i = 0; i < std::size(kSignals); ++i) {
        sigaction(kSignals[i], nullptr, &g_previous[i]);
        // An ignored signal stays ignored: nohup's SIGHUP, a background job's SIGINT.
        if (g_previous[i].sa_handler != SIG_IGN) sigaction(kSignals[i], &note, nullptr);
    }
    if (SetIOErrorHandler set = FindSetIOErrorHandler()) g_previousIOHandler = set(DisplayLost);
}

SessionEnd::~SessionEnd() {
    delete g_onDisplayLost;
    g_onDisplayLost = previousOnDisplayLost_;
    if (--g_depth > 0) return;
    if (SetIOErrorHandler set = FindSetIOErrorHandler()) set(g_previousIOHandler);
    for (size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &g_previous[i], nullptr);
}

int SessionEnd::PendingSignal() { return g_signal; }

}  // namespace Desktop
