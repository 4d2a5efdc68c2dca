#pragma once
// Whether header bidding may be asked at all: only while the consent question is open.
namespace Zu::Kesh {

class ApsAvailableChecker {
  public:
    ApsAvailableChecker() = delete;
    // True while the consent question has not been settled on this device.
    static bool Available();
};

}  // namespace Zu::Kesh
