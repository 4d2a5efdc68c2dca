#pragma once
// The authoring asset that lists the item-root objects of the stages whose master-data tables are
// generated. Nothing reads it while the game runs; it exists so the asset loads.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Resources.h"

namespace Marrowby::Data {

class MasterDataSettings : public Engine::Asset {
  public:
    // The item-root objects, one per listed stage. An asset holds no scene objects, so a listed
    // one reads as none outside the editor.
    const std::vector<Engine::Ref<Engine::GameObject>>& ItemRootObjects() const {
        return _ItemRootObjects;
    }

    void BindFields(Engine::FieldReader& r) override;

  private:
    std::vector<Engine::Ref<Engine::GameObject>> _ItemRootObjects;
};

}  // namespace Marrowby::Data
