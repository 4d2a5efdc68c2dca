#pragma once
// Haptic feedback of the whole game: a fixed vibration per feedback kind, while vibration is on.
#include <cstdint>
#include <string>

class TapticManager {
  public:
    enum class ImpactFeedback : int32_t { Light = 0, Medium = 1, Heavy = 2, Soft = 3, Rigid = 4 };
    enum class NotificationFeedback : int32_t { Success = 0, Warning = 1, Error = 2 };

    TapticManager() = delete;

    // Light 16 ms, Medium 50 ms, Heavy 200 ms; Soft and Rigid do not vibrate.
    static void Impact(ImpactFeedback feedback);
    // Success and Warning 150 ms, Error 500 ms.
    static void Notification(NotificationFeedback feedback);
    // 16 ms.
    static void Selection();
    // 16 ms.
    static void TapButton();
    // Always true.
    static bool IsSupport() { return true; }

  private:
    static void Vibrate(int milliseconds, const std::string& kind);
};
