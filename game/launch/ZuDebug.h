#pragma once
// The core library's debug logger, switched off: every call does nothing.
namespace Zu::Core {

class ZuDebug {
  public:
    ZuDebug() = delete;
    static bool IsDebug() { return _IsZuDebug(); }
    template <class T>
    static void Log(const T&) {}
    template <class T>
    static void LogWarning(const T&) {}
    template <class T>
    static void LogError(const T&) {}

  private:
    static bool _IsZuDebug() { return false; }
};

}  // namespace Zu::Core
