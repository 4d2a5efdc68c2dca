/*
 * Reads and checks a material's colour and unlit flag, and loads materials by key through the
 * world's resources.
 */
#include "engine/render/Material.h"

#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"

namespace Engine {

ENGINE_REGISTER_ASSET(Material, "Material");

std::shared_ptr<Material> Material::Load(World& world, const std::string& key) {
    return world.resources().LoadOptional<Material>(kFolder, key);
}

void Material::BindFields(FieldReader& r) {
    r("color", color);
    r("unlit", unlit);
    // The range test is negated so that a NaN channel, which fails both comparisons, is reported
    // too.
    for (int i = 0; i < 4; ++i)
        if (!(color[i] >= 0.0f && color[i] <= 1.0f)) r.Fail("expected colour channels from 0 to 1");
}

}  // namespace Engine
