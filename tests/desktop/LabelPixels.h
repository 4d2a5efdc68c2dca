#pragma once
// Reads a label off captured frames, with the label drawn, hidden and recoloured (all else
// still): where its ink lies and how its text stands out from what is behind it.
#include <glm/glm.hpp>
#include <vector>

#include "desktop/Screenshot.h"

namespace LabelPixels {

// A framebuffer rectangle, bottom-left origin, both corners inclusive.
struct Box {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool empty() const { return x1 < x0 || y1 < y0; }
    glm::vec2 centre() const { return glm::vec2(x0 + x1, y0 + y1) * 0.5f; }
    // Whether `inner` lies inside this box grown by `slack` pixels each way.
    bool Holds(const Box& inner, int slack = 0) const;
};

struct Reading {
    Box ink;                 // the pixels that differ between the frames
    std::vector<Box> lines;  // the ink's lines of text, top first: bands of rows with ink
    int inkPixels = 0;       // how many
    double contrast = 0.0;   // WCAG ratio of the text's fill to the pixels behind it
    int behindSpread = 0;    // the widest channel range behind the ink (0 to 255): 0 is plain
};

// The label read inside `within` from frames with it, with it again, without it and with it in
// another colour (its outline unchanged). Pixels that differ between the first two are motion,
// not ink, and are left out.
Reading Read(const Desktop::Pixels& with, const Desktop::Pixels& withAgain,
             const Desktop::Pixels& without, const Desktop::Pixels& recoloured, const Box& within);

// The WCAG contrast ratio of two sRGB colours, 1 to 21.
double Contrast(glm::vec3 a, glm::vec3 b);

}  // namespace LabelPixels
