#pragma once
// Shows a label in the player's language: the label's authored text is the key looked up when the
// scene starts; a text that is no key in the table stays as authored.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Label.h"

namespace VantorLib::View {

class LocalizeTextView : public Engine::Component {
  protected:
    void Awake() override;
    void Start() override;

  private:
    Engine::Ref<Engine::Label> _text;
    std::string _orgText;
};

}  // namespace VantorLib::View
