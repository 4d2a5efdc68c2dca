/*
 * Works out where a rectangle lies on the screen by walking up the object's ancestors. ParentFrame
 * finds the frame to lay out in, FrameIn lays this rectangle out inside it, and the screen queries
 * read the resulting Frame. SetScreenPosition runs the same mapping backwards. No frame is cached,
 * so a query recomputes the chain and sees the transforms as they stand.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(RectTransform, "RectTransform");

void RectTransform::BindFields(FieldReader& r) {
    r("anchorMin", anchorMin);
    r("anchorMax", anchorMax);
    r("pivot", pivot);
    r("sizeDelta", sizeDelta);
}

glm::vec2 RectTransform::anchoredPosition() const { return glm::vec2(transform().localPosition()); }

void RectTransform::SetAnchoredPosition(const glm::vec2& p) {
    const glm::vec3 at = transform().localPosition();
    transform().SetLocalPosition({p.x, p.y, at.z});
}

RectTransform::Frame RectTransform::ParentFrame() const {
    // Ancestors without a RectTransform are skipped, so their position and scale do not affect the
    // layout. ComputeFrame calls back here, and the recursion ends at the topmost rectangle, which
    // is laid out in the screen.
    for (GameObject* o = gameObject().parent(); o; o = o->parent())
        if (auto* rt = o->GetComponent<RectTransform>()) return rt->ComputeFrame();
    const Platform& p = gameObject().world().platform();
    Frame screen;
    screen.size = {static_cast<float>(p.screenWidth), static_cast<float>(p.screenHeight)};
    return screen;
}

RectTransform::Frame RectTransform::ComputeFrame() const { return FrameIn(ParentFrame()); }

RectTransform::Frame RectTransform::FrameIn(const Frame& parent) const {
    // In a parent 200 wide with rectMin.x at -100, anchors of 0 and 1 give lo.x = -100 and hi.x =
    // 100; a sizeDelta.x of -20 then makes the width 180.
    glm::vec2 lo = parent.rectMin + anchorMin * parent.size;
    glm::vec2 hi = parent.rectMin + anchorMax * parent.size;
    glm::vec2 pivotInParent = lo + (hi - lo) * pivot + anchoredPosition();
    Frame f;
    f.size = (anchorMax - anchorMin) * parent.size + sizeDelta;
    // Own coordinates start at the pivot: a pivot of 0.5 and a size of 100 put the corner at -50,
    // so scaling leaves the pivot in place.
    f.rectMin = -pivot * f.size;
    f.offset = parent.Map(pivotInParent);
    f.scale = parent.scale * glm::vec2(transform().localScale());
    return f;
}

Rect RectTransform::screenRect() const {
    Frame f = ComputeFrame();
    glm::vec2 a = f.Map(f.rectMin), b = f.Map(f.rectMin + f.size);
    // A negative scale swaps the mapped corners; sorting them keeps the width and height from
    // turning negative.
    glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::ContainsScreenPoint(const glm::vec2& s) const {
    Rect r = screenRect();
    return s.x >= r.x && s.x <= r.x + r.width && s.y >= r.y && s.y <= r.y + r.height;
}

glm::vec2 RectTransform::screenPosition() const { return ComputeFrame().offset; }

void RectTransform::SetScreenPosition(const glm::vec2& screen) {
    // The anchored position reaches the screen through the parents' scale; a parent scaled to
    // nothing leaves that axis where it is.
    const Frame parent = ParentFrame();
    glm::vec2 scale = parent.scale;
    // Under a parent scale of 2, a move of 30 screen pixels becomes 15 units of anchored position.
    glm::vec2 move = screen - FrameIn(parent).offset;
    glm::vec2 p = anchoredPosition();
    for (int k = 0; k < 2; ++k)
        if (std::abs(scale[k]) > 1e-6f) p[k] += move[k] / scale[k];
    SetAnchoredPosition(p);
}

}  // namespace Engine
