#pragma once
// How a canvas scales its widgets with the screen: against a reference resolution, matching the
// width (0), the height (1) or a blend. A renderer reads it.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Engine {

class CanvasScaler : public Component {
  public:
    glm::vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.0f;  // 0 matches the width, 1 the height
    int sortingOrder = 0;             // a higher order draws above, and takes touches first

    // Sets the match, kept within 0 to 1.
    void SetMatchWidthOrHeight(float match);
    // The scale factor for a screen of `width` x `height` pixels (blended in log space).
    float ScaleFactor(int width, int height) const;
    void BindFields(FieldReader& r) override;
};

}  // namespace Engine
