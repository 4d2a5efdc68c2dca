#pragma once
// An authoring tool whose work the editor does (replacing objects found by name with copies of a
// template); in the game it only carries its settings.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Resources.h"

namespace VantorLib {

class ReplaceObjectWithPrefab : public Engine::Component {
  public:
    const std::string& searchName() const { return _SearchName; }
    const Engine::TemplatePtr& replacePrefab() const { return _mRepacePrefab; }
    Engine::GameObject* outputParent() const { return _mOutputParent.get(); }

    void BindFields(Engine::FieldReader& r) override;

  private:
    std::string _SearchName;
    Engine::TemplatePtr _mRepacePrefab;
    Engine::Ref<Engine::GameObject> _mOutputParent;
};

}  // namespace VantorLib
