/*
 * Compares four captures of one scene pixel by pixel to measure a label. Read first marks the ink
 * in a mask over the clipped search area, then groups the mask's rows into lines, and last takes a
 * contrast figure from the inked pixels that follow the label's colour. The later passes rely on
 * the mask, so motion left out in the first pass stays out of them too.
 */
#include "LabelPixels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace LabelPixels {

namespace {

constexpr int kInkStep = 24;    // a channel change that counts as ink, of 255
constexpr int kMotionStep = 8;  // a change between two equal frames that counts as motion

int MaxStep(glm::u8vec4 a, glm::u8vec4 b) {
    // Alpha plays no part. The bytes promote to int before the subtraction, so a negative
    // difference does not wrap.
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

double Linear(double c) {
    c /= 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(glm::vec3 c) {
    // The weights add up to 1, so white has luminance 1 and black 0.
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

}  // namespace

bool Box::Holds(const Box& inner, int slack) const {
    return inner.x0 >= x0 - slack && inner.y0 >= y0 - slack && inner.x1 <= x1 + slack &&
           inner.y1 <= y1 + slack;
}

double Contrast(glm::vec3 a, glm::vec3 b) {
    const double la = Luminance(a), lb = Luminance(b);
    // The lighter colour goes on top, so argument order does not matter: white and black give 1.05
    // / 0.05 = 21, equal colours 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Reading Read(const Desktop::Pixels& with, const Desktop::Pixels& withAgain,
             const Desktop::Pixels& without, const Desktop::Pixels& recoloured, const Box& within) {
    Reading r;
    const Box area{std::max(within.x0, 0), std::max(within.y0, 0),
                   std::min(within.x1, with.width - 1), std::min(within.y1, with.height - 1)};
    if (area.empty()) return r;
    // Both corners are inclusive, hence the + 1: columns 10 to 12 are three wide.
    const int w = area.x1 - area.x0 + 1, h = area.y1 - area.y0 + 1;
    std::vector<char> ink(static_cast<size_t>(w * h), 0);
    auto at = [&](int x, int y) -> char& { return ink[static_cast<size_t>(y * w + x)]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int fx = area.x0 + x, fy = area.y0 + y;
            const glm::u8vec4 a = with.At(fx, fy);
            if (MaxStep(a, withAgain.At(fx, fy)) > kMotionStep) continue;
            if (MaxStep(a, without.At(fx, fy)) <= kInkStep) continue;
            at(x, y) = 1;
            ++r.inkPixels;
            // The first ink pixel seeds the box; growing the default one would pin its lower
            // corner at 0.
            if (r.ink.empty()) r.ink = {fx, fy, fx, fy};
            r.ink = {std::min(r.ink.x0, fx), std::min(r.ink.y0, fy), std::max(r.ink.x1, fx),
                     std::max(r.ink.y1, fy)};
        }
    // Rows count from the bottom: from the top down, each band of rows with ink is a line.
    for (int y = h - 1; y >= 0; --y) {
        // Inverted bounds mark a row without ink: x1 stays -1 and the row is skipped.
        int x0 = w, x1 = -1;
        for (int x = 0; x < w; ++x)
            if (at(x, y)) x0 = std::min(x0, x), x1 = std::max(x1, x);
        if (x1 < 0) continue;
        const int fy = area.y0 + y;
        // Rows come in descending order, so a row joins only when the one just above it had ink.
        // Ink in rows 20, 19 and 17 gives two lines, 19 to 20 and 17 alone.
        const bool joins = !r.lines.empty() && r.lines.back().y0 == fy + 1;
        if (!joins) r.lines.push_back({area.x0 + x0, fy, area.x0 + x1, fy});
        Box& line = r.lines.back();
        line = {std::min(line.x0, area.x0 + x0), fy, std::max(line.x1, area.x0 + x1), line.y1};
    }
    // The fill is what changes with the label's colour: an outline's rim keeps its own, so a
    // hollow letter reads as the colour inside the rim. Its fully covered pixels, those that
    // change most, stand for it.
    std::vector<std::pair<int, double>> fill;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!at(x, y)) continue;
            const int fx = area.x0 + x, fy = area.y0 + y;
            const int step = MaxStep(with.At(fx, fy), recoloured.At(fx, fy));
            if (step <= kInkStep) continue;
            fill.emplace_back(step,
                              Contrast(glm::vec3(with.At(fx, fy)), glm::vec3(without.At(fx, fy))));
        }
    std::sort(fill.begin(), fill.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    // Keeps the half that changed most, rounded up: 5 pixels leave 3, and a single one is kept.
    fill.resize((fill.size() + 1) / 2);
    std::vector<double> ratios;
    for (const auto& f : fill) ratios.push_back(f.second);
    glm::ivec3 lo(255), hi(0);
    for (int y = r.ink.y0 - 2; y <= r.ink.y1 + 2; ++y)
        for (int x = r.ink.x0 - 2; x <= r.ink.x1 + 2; ++x) {
            const glm::ivec3 c(glm::ivec4(without.At(x, y)));
            lo = glm::min(lo, c);
            hi = glm::max(hi, c);
        }
    r.behindSpread = std::max({hi.r - lo.r, hi.g - lo.g, hi.b - lo.b, 0});
    // Without any fill the contrast stays 0, which no real ratio can be, as those start at 1.
    if (ratios.empty()) return r;
    // The median keeps a few odd pixels from deciding the result; of an even count it is the upper
    // middle, such as the third smallest of four.
    std::nth_element(ratios.begin(), ratios.begin() + static_cast<long>(ratios.size() / 2),
                     ratios.end());
    r.contrast = ratios[ratios.size() / 2];
    return r;
}

}  // namespace LabelPixels
