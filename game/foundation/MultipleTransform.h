#pragma once
// Several authored local poses of one object, reached by index, at once or as a tween with a
// completion callback. Rotation axes can be kept out of every pose change.
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Ease.h"

namespace Engine {
class Transform;
}

namespace VantorLib {

// One stored pose.
struct TransformData {
    glm::vec3 LocalPosition{0.0f};
    glm::vec3 LocalEulerAngles{0.0f};  // degrees
    glm::vec3 LocalScales{1.0f};
};

// Rotation axes whose current angle a pose change leaves alone.
struct IgnoreTransformAxis {
    bool x = false;
    bool y = false;
    bool z = false;
};

class MultipleTransform : public Engine::Component {
  public:
    using Callback = std::function<void()>;

    // Number of poses.
    int Count() const { return static_cast<int>(_mListTransformData.size()); }
    // The ease of later tweens; kept through the creation step when called before it.
    void SetEase(Engine::Ease ease);
    Engine::Ease ease() const { return _mEase; }

    // Pose `index`'s stored vectors; an index outside the list gives zero and one log line.
    glm::vec3 GetLocalPosition(int index) const;
    glm::vec3 GetLocalScale(int index) const;
    // Pose `index`'s angles with each kept axis taken from the object's current angles.
    glm::vec3 GetLocalAngles(int index) const;
    // Overwrites pose `index` with `t`'s current local pose; refused outside the list.
    void SetTransform(int index, const Engine::Transform& t);

    // Tweens over `duration` seconds to pose `n`, then calls `callback`. An index outside the
    // list (negative ones too) makes no tween and calls `callback` at once.
    void Move(int n, float duration, Callback callback = {});
    void Rotation(int n, float duration, Callback callback = {});  // by the shortest way
    void Scale(int n, float duration, Callback callback = {});
    void All(int n, float duration, Callback callback = {});  // the three together

    // Jumps to pose `n`; refused, with one log line, outside the list.
    void MoveImmediately(int n);
    void RotationImmediately(int n);
    void ScaleImmediately(int n);
    void AllImmediately(int n);

    void BindFields(Engine::FieldReader& r) override;

  protected:
    void Awake() override;

  private:
    enum Parts { kMove = 1, kRotate = 2, kScale = 4 };
    // Pose `index`, or null after one log line naming `operation`.
    const TransformData* Pose(int index, const char* operation) const;
    void Play(int n, float duration, int parts, Callback callback);

    std::vector<TransformData> _mListTransformData;
    IgnoreTransformAxis IgnoreAngle;
    Engine::Ease _mEase = Engine::Ease::Unset;
    bool _mAlreadySetEase = false;
};

}  // namespace VantorLib
