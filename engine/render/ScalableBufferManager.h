#pragma once
// The scalable render buffers of one world (ScalableBufferManager::Of(world)): the share of full
// size, per axis, that a renderer draws at. A renderer reads it; tests inspect it.
namespace Engine {

class World;

class ScalableBufferManager {
  public:
    explicit ScalableBufferManager(World&) {}

    // The render buffers of a world.
    static ScalableBufferManager& Of(World& world);

    // Resizes every scalable buffer to `widthScale` x `heightScale` of full size, each kept
    // within (0, 1].
    void ResizeBuffers(float widthScale, float heightScale);
    float widthScaleFactor() const { return width_; }
    float heightScaleFactor() const { return height_; }
    // How many times the buffers were resized.
    long resizeCount() const { return resizes_; }

  private:
    float width_ = 1.0f;
    float height_ = 1.0f;
    long resizes_ = 0;
};

}  // namespace Engine
