#pragma once
// The order widgets are drawn in, which is also the order touches see them in (the last drawn is
// the topmost): canvases by their sorting order, then roots in creation order, each object after
// its parent, children in their order, an object's graphics in component order. A graphic's
// canvas is the nearest CanvasScaler on its object or an ancestor; none sorts as order 0.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class Graphic;
class World;

struct DrawKey {
    int sortingOrder = 0;
    std::vector<uint64_t> path;
    size_t component = 0;

    // The key of a graphic on its object as the hierarchy stands now.
    explicit DrawKey(const Graphic* g);
    // Whether a key's graphic is drawn before the other's.
    bool operator<(const DrawKey& o) const;
};

// The graphics enabled on active objects (WidgetRegistry), first drawn first.
std::vector<Graphic*> GraphicsInDrawOrder(World& world);

}  // namespace Engine
