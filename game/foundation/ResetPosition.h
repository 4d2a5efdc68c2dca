#pragma once
// Puts its object back at its start position once it has strayed `distanceToReset` or further.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

class ResetPosition : public Engine::Component {
  public:
    ResetPosition() { SetUpdates(Engine::Updates::Update); }
    void BindFields(Engine::FieldReader& r) override;

  protected:
    void Start() override;
    void Update() override;

  private:
    float distanceToReset = 5.0f;  // world units
    glm::vec3 startPosition{0.0f};
};
