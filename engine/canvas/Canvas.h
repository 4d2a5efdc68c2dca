#pragma once
// The user interface of a world as a draw list (Canvas::Of(world).Build()): every widget of the
// loaded scenes (images, labels, rich labels, sliders, with their buttons' tints and their
// animations' scales) in the order touches see them (DrawOrder.h), laid out with the world's
// font (Fonts::Of). Reads the models and nothing else, so a test builds the same list the window
// draws.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/canvas/DrawList.h"
#include "engine/canvas/TextMesh.h"
#include "engine/canvas/WidgetLook.h"

namespace Engine {

class Sprite;
class World;

class Canvas {
  public:
    explicit Canvas(World& world);
    // The canvas of a world.
    static Canvas& Of(World& world);

    // The list of the widgets as they stand, on the platform's screen (empty when the screen has
    // no size); valid until the next Build.
    const DrawList& Build();
    // The list of the last Build.
    const DrawList& drawList() const { return list_; }

  private:
    struct SpriteEntry {
        std::shared_ptr<Sprite> sprite;
        TextureId texture = kPlain;
    };
    SpriteEntry SpriteOf(const std::string& key);

    World& world_;
    DrawList list_;
    WidgetLooks looks_;
    TextMesh text_;
    std::unordered_map<std::string, TextureId> images_;
};

}  // namespace Engine
