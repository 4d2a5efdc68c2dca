#pragma once
// How the canvas scales with the screen's aspect: tall phones match the width, 4:3 tablets (and
// wider) the height, aspects between blend linearly.
namespace VantorLib::View {

class CanvasScalePresenter {
  public:
    // The scaler's width-or-height match (0 width, 1 height) for a `width` x `height` screen:
    // clamp((height / width - 1.77777) / -0.44444, 0, 1); 1 for a screen without width.
    static float MatchFor(int width, int height);
};

}  // namespace VantorLib::View
