#pragma once
// Whether the platform requires its tracking prompt before any tracking.
namespace Zu::ATT {

class AttRequiredChecker {
  public:
    AttRequiredChecker() = delete;
    // The platform's fact; false on Android and without a world.
    static bool AttRequired();
};

}  // namespace Zu::ATT
