#pragma once
// The screen rectangle of a user-interface object, in pixels of a canvas that maps one to one to
// the screen (origin at the bottom left, y up).
//
// Layout follows the usual anchor model. The parent rectangle is that of the nearest ancestor with
// a RectTransform, or the whole screen. anchorMin and anchorMax (0 to 1 of the parent) place the
// anchor box; the rectangle's size is the anchor box's size plus sizeDelta; its pivot (0 to 1 of
// its own size) sits at the point that `pivot` picks inside the anchor box, moved by the anchored
// position. The anchored position IS the object's local position (x, y), so tweens of the
// transform move the rectangle; the local scale (x, y) scales it about its pivot, and the parents'
// scales carry down to their children. Rotation and z play no part.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/platform/Platform.h"

namespace Engine {

class RectTransform : public Component {
  public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f};

    // The object's local position (x, y) in pixels relative to its anchors.
    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(const glm::vec2& p);
    // The rectangle on the screen in pixels (x, y: its bottom-left corner).
    Rect screenRect() const;
    // Whether a screen point lies in the rectangle (edges included).
    bool ContainsScreenPoint(const glm::vec2& screen) const;
    // Where the pivot is on the screen, in pixels.
    glm::vec2 screenPosition() const;
    // Moves the object so that its pivot lands on a screen point.
    void SetScreenPosition(const glm::vec2& screen);

    void BindFields(FieldReader& r) override;

  private:
    // Maps this rectangle's own coordinates (origin at its pivot) to the screen.
    struct Frame {
        glm::vec2 offset{0.0f};
        glm::vec2 scale{1.0f};
        glm::vec2 rectMin{0.0f};  // own coordinates
        glm::vec2 size{0.0f};
        glm::vec2 Map(const glm::vec2& p) const { return offset + scale * p; }
    };
    Frame ComputeFrame() const;
    // The same inside a parent frame already computed.
    Frame FrameIn(const Frame& parent) const;
    // The frame this rectangle is laid out in: the parent rectangle's, or the screen's.
    Frame ParentFrame() const;
};

}  // namespace Engine
