#pragma once
// A user-interface text as a model: the string a renderer draws, centred in its box on one line
// at the largest size that fits with padding (wrapped when even a smaller size will not do, cut
// with an ellipsis when the smallest does not fit), with a rim that keeps it readable on light
// and dark panels.
#include <glm/glm.hpp>
#include <string>

#include "engine/ui/Graphic.h"

namespace Engine {

class Label : public Graphic {
  public:
    std::string text;
    glm::vec4 rimColor{0.05f, 0.05f, 0.1f, 0.7f};  // field "rimColor"
    float rimWidth = 0.05f;                        // of the font size (field "rimWidth")

    void BindFields(FieldReader& r) override;
};

}  // namespace Engine
