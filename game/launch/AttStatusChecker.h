#pragma once
// The platform's tracking authorisation, as its tracking prompt left it.
namespace Zu::ATT {

class AttStatusChecker {
  public:
    enum class Status {
        Unsupported = -1,
        NotDetermined = 0,
        Restricted = 1,
        Denied = 2,
        Authorized = 3
    };

    AttStatusChecker() = delete;
    // Whether the user authorised tracking; false on Android and without a world.
    static bool AttApproved();
};

}  // namespace Zu::ATT
