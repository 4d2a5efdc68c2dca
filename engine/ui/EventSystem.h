#pragma once
// Presses widgets by touch, once per frame in its update: a touch that begins over a selectable
// widget (a button or toggle on the touched graphic's object or an ancestor) presses it; when the
// touch ends over the same selectable it is clicked, and when it ends elsewhere or is cancelled it
// is only released. A scene that has buttons needs one; when there are several, the first active
// one does the work.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class EventSystem : public Component {
  public:
    EventSystem() { SetUpdates(Updates::Update); }
    // The selectable a touch at this screen point would press; null when none.
    static Selectable* SelectableAt(World& world, const glm::vec2& screen);

  protected:
    void Update() override;

  private:
    struct Press {
        int fingerId;
        Ref<Selectable> target;
    };
    std::vector<Press> presses_;
};

}  // namespace Engine
