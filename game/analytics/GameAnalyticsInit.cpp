/*
 * Initializes the product-analytics SDK with an empty-brace argument on Start, or does nothing
 * without a services registry.
 */
#include "game/analytics/GameAnalyticsInit.h"

#include "engine/scene/Registry.h"
#include "sdk/common/Services.h"

ENGINE_REGISTER_COMPONENT(GameAnalyticsInit, "GameAnalyticsInit");

void GameAnalyticsInit::Start() {
    if (Sdk::Services* services = Sdk::Services::Current())
        services->productAnalytics().Initialize({});
}
