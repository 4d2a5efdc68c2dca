/*
 * Loads sprites by key through the world's resources and checks their sizes and borders as they
 * are read.
 */
#include "engine/ui/Sprite.h"

#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"

namespace Engine {

ENGINE_REGISTER_ASSET(Sprite, "Sprite");

std::shared_ptr<Sprite> Sprite::Load(World& world, const std::string& key) {
    return world.resources().LoadOptional<Sprite>(kFolder, key);
}

void Sprite::BindFields(FieldReader& r) {
    r("width", width);
    r("height", height);
    r("image", image);
    r("border", border);
    // The negated comparison makes NaN fail as well.
    if (!(width >= 0.0f) || !(height >= 0.0f)) r.Fail("expected a size of 0 pixels or more");
    // Opposite borders are added up: in a width of 96, 24 and 24 pass, while 50 and 50 fail.
    if (!(border.x >= 0.0f && border.y >= 0.0f && border.z >= 0.0f && border.w >= 0.0f) ||
        border.x + border.z > width || border.y + border.w > height)
        r.FailField("border", "expected borders of 0 pixels or more within the sprite");
}

}  // namespace Engine
