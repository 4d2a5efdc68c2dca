#pragma once
// What one advertisement event tells analytics: the serving network and where the ad showed.
#include <string>
#include <utility>

namespace VantorLib {

struct AdAnalyticsEventArg {
  public:
    // `placement` is the advertisement unit identifier the ad manager used.
    AdAnalyticsEventArg(std::string networkName, std::string placement)
        : _networkName(std::move(networkName)), _placement(std::move(placement)) {}

    // The advertising network that served the ad, as the ad-mediation SDK names it.
    const std::string& NetworkName() const { return _networkName; }
    // Where the ad showed.
    const std::string& Placement() const { return _placement; }

  private:
    std::string _networkName;
    std::string _placement;
};

}  // namespace VantorLib
