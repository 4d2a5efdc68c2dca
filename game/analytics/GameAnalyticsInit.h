#pragma once
// Starts the product-analytics SDK when its scene starts (the launch flow normally has already).
#include "engine/core/Component.h"

class GameAnalyticsInit : public Engine::Component {
  protected:
    void Start() override;
};
