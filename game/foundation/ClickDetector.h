#pragma once
// An invisible tap target: a graphic with nothing to draw that still stops touches.
#include "engine/ui/Graphic.h"

namespace VantorLib::View {

class ClickDetector : public Engine::Graphic {
  public:
    // Always false: a renderer draws nothing for it.
    bool HasMesh() const { return false; }
    void BindFields(Engine::FieldReader& r) override { BindGraphicFields(r); }
};

}  // namespace VantorLib::View
