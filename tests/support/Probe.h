#pragma once
// Scene-data fixtures: a component with one editor field of every kind the loader binds
// ("Test.Probe") and a small data asset type ("Test.Settings").
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Resources.h"
#include "support/Recorder.h"

namespace TestSupport {

class TestSettings : public Engine::Asset {
  public:
    float speed = 0;
    std::shared_ptr<TestSettings> next;  // another asset, for references between assets
    void BindFields(Engine::FieldReader& r) override;
};

class Probe : public Engine::Component {
  public:
    int count = 0;
    float speed = 0;
    std::string label;
    bool flag = false;
    glm::vec3 offset{0};
    Engine::Ref<Engine::GameObject> object;
    Engine::Ref<Engine::GameObject> self;
    Engine::Ref<Recorder> recorder;
    std::vector<Engine::Ref<Engine::GameObject>> targets;
    std::shared_ptr<TestSettings> settings;
    Engine::TemplatePtr star;

    bool boundBeforeAwake = false;  // every reference already resolved in the creation handler
    void BindFields(Engine::FieldReader& r) override;

  protected:
    void Awake() override;
};

}  // namespace TestSupport
