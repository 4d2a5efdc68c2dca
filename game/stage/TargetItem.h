#pragma once
// One hidden item of a stage: its identity (a designer-set guid) and pair name (from the object's
// name), and its visible reactions: the selection outline, the selection and miss pulses and the
// vanish. It decides nothing about pairs.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/stage/IIdentifier.h"

namespace Engine {
class Outline;
}

namespace Marrowby::Game {

class TargetItem : public Engine::Component, public IIdentifier {
  public:
    const std::string& Guid() const override { return guid; }
    const std::string& Name() const override { return name_; }
    std::string CalculateName() const override;

    // Outline on and a 0.2 s pulse to 1.2 times the authored scale and back.
    void Select();
    // Outline off; the scale is left alone.
    void Unselect();
    // Three 0.1 s pulses (0.3 s in all); the outline is left alone.
    void Wrong();
    // Detaches the item, keeping its world pose, and deactivates it.
    void Vanish();

    // The outline components made at creation, one per renderer, in hierarchy order.
    const std::vector<Engine::Ref<Engine::Outline>>& outlinables() const { return _outlinables; }

    void BindFields(Engine::FieldReader& r) override;

  protected:
    void Awake() override;

  private:
    // The object's name up to the first " (": "Cup (2)" and "Cup" are both "Cup".
    static std::string PairNameOf(const std::string& objectName);
    void SetOutlinesEnabled(bool on);
    // Plays the scale steps one after another, each `step` seconds, from the current scale.
    void PlayScaleSteps(const std::vector<float>& factors, float step);

    std::string guid;
    bool UseBackOutLine = false;
    std::string name_;
    glm::vec3 _orgScale{1.0f};
    std::vector<Engine::Ref<Engine::Outline>> _outlinables;
};

}  // namespace Marrowby::Game
