#pragma once
// The answers of a bid request (see HeaderBidding.h); their platform objects are JSON.
#include <nlohmann/json.hpp>
#include <string>

namespace Sdk {

// A winning bid; `platformObject` is what the game hands to the ad-mediation SDK unchanged.
struct BidResponse {
    nlohmann::ordered_json platformObject;
};

// A failed bid; `platformObject` likewise goes to the ad-mediation SDK unchanged.
struct BidError {
    int code = 0;
    std::string message;
    nlohmann::ordered_json platformObject;
};

}  // namespace Sdk
