#pragma once
// A user-interface text as a model: the string a renderer would draw.
#include <string>

#include "engine/ui/Graphic.h"

namespace Engine {

class Label : public Graphic {
  public:
    std::string text;

    void BindFields(FieldReader& r) override;
};

}  // namespace Engine
