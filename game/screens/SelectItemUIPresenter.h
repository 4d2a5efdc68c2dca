#pragma once
// One selection slot of the heads-up display. The pair matcher drives it: an item's icon flips in,
// a check mark shows on a completed pair, and the slot flips back to empty. A tap on the slot
// while it shows an icon asks for the selection to be cancelled. The visible change of a flip
// happens when the flip clip raises its "OnFlipFrameEvent" event, so the presenter must sit on
// the object of its animator. An item's icon is the sprite "Icon_" + its name, loaded when it shows
// and kept loaded for the run; an item without one shows an enabled icon with no sprite.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/reactive/Subject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Marrowby::UI {

class SelectItemUIPresenter : public Engine::Component {
  public:
    static constexpr const char* kIconPrefix = "Icon_";

    // Cancel requests: taps on the slot while it shows an item.
    Engine::Observable<Engine::Unit> ObservableOnCancel() const {
        return _onCancelSubject.AsObservable();
    }

    // Shows the check mark and plays "Matched".
    void Matched();
    // Flips to empty; the slot empties at the flip's event.
    void FlipAndEmpty();
    // Flips to the icon of `itemName`; the icon shows at the flip's event.
    void FlipAndFill(const std::string& itemName);
    // The flip clip's event: shows the latest flip target's icon, or empties the slot.
    void OnFlipFrameEvent();

    // Whether the slot shows an item.
    bool showsItem() const { return _iconImage && _iconImage->enabled(); }

    void BindFields(Engine::FieldReader& r) override;

  protected:
    void Awake() override;

  private:
    void Empty();
    void SetIcon(const std::string& itemName);
    void OnClick();

    Engine::Ref<Engine::Button> _btn;
    Engine::Ref<Engine::Image> _iconImage;
    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<Engine::GameObject> _checkMackObj;
    Engine::Subject<Engine::Unit> _onCancelSubject;
    std::string _itemName;
};

}  // namespace Marrowby::UI
