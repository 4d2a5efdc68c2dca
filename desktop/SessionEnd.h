#pragma once
// How the desktop can end a session under the game: a signal (a kill, the terminal closed) or the
// display's connection lost. While one is alive, SIGINT, SIGTERM and SIGHUP (unless ignored, as
// under nohup) are only noted, for the frame loop to quit on; and when the X connection breaks,
// `onDisplayLost` runs (the quit handlers, which save) before the process ends with status 1, as
// Xlib would end it anyway.
#include <functional>

namespace Desktop {

class SessionEnd {
  public:
    // Installs the handlers (the previous ones come back with the last object); call once the
    // window is open, after SDL has set its own. The newest object's `onDisplayLost` runs.
    explicit SessionEnd(std::function<void()> onDisplayLost);
    ~SessionEnd();
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

    // The first signal that asked the process to end since the handlers went in; 0 for none.
    static int PendingSignal();
    // The status the process ends with after `signal` (128 + its number, as a shell reports it).
    static int ExitStatusFor(int signal) { return 128 + signal; }

  private:
    std::function<void()>* previousOnDisplayLost_;  // the window opened before this one
};

}  // namespace Desktop
