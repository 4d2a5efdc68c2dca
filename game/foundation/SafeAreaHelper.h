#pragma once
// Fits its rectangle to the screen's safe area once, when created.
#include "engine/ui/RectTransform.h"

class SafeAreaHelper : public Engine::Component {
  protected:
    void Awake() override;

  private:
    Engine::Ref<Engine::RectTransform> safeAreaRect;
};
