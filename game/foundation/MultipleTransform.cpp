/*
 * Puts stored local poses onto the object's transform, either at once or through a tween sequence.
 * Scene data fills the pose list and the settings, then creation settles the ease that later
 * tweens use. The tweened methods differ only in the part bits they pass to Play, while the
 * immediate ones and the getters check their index through Pose. Both ways take rotation from
 * GetLocalAngles, so ignored axes are handled in one place.
 */
#include "game/foundation/MultipleTransform.h"

#include <nlohmann/json.hpp>

#include "engine/core/EulerAngles.h"
#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"
#include "engine/tween/Tween.h"

ENGINE_REGISTER_COMPONENT(VantorLib::MultipleTransform, "VantorLib.MultipleTransform");

namespace VantorLib {

namespace {

// A missing key gives `fallback`, while a present one must be an array of exactly three numbers,
// so [1, 2] is reported.
glm::vec3 Vec3(Engine::FieldReader& r, const Engine::Json& pose, const char* key,
               glm::vec3 fallback) {
    auto it = pose.find(key);
    if (it == pose.end()) return fallback;
    if (!it->is_array() || it->size() != 3)
        r.Fail(std::string(key) + ": expected an array of 3 numbers");
    glm::vec3 v;
    for (int i = 0; i < 3; ++i) {
        if (!(*it)[static_cast<size_t>(i)].is_number())
            r.Fail(std::string(key) + ": expected an array of 3 numbers");
        v[i] = (*it)[static_cast<size_t>(i)].get<float>();
    }
    return v;
}

// A tween of one local value of `self`'s transform, read and written through its accessors.
template <class T>
Engine::TweenPtr LocalTween(Engine::TweenManager& tweens, Engine::Ref<Engine::GameObject> self,
                            const T& (Engine::Transform::*get)() const,
                            void (Engine::Transform::*set)(const T&), const T& end,
                            float duration) {
    // Both lambdas hold a Ref instead of a bare pointer, so a tween that outlives the object reads
    // a default value and writes nothing.
    return tweens.Make<T>([self, get] { return self ? (self->transform().*get)() : T{}; },
                          [self, set](const T& v) {
                              if (self) (self->transform().*set)(v);
                          },
                          end, duration);
}

bool Flag(Engine::FieldReader& r, const Engine::Json& axes, const char* key) {
    auto it = axes.find(key);
    if (it == axes.end()) return false;
    if (!it->is_boolean()) r.Fail(std::string("IgnoreAngle.") + key + ": expected true or false");
    return it->get<bool>();
}

}  // namespace

void MultipleTransform::BindFields(Engine::FieldReader& r) {
    Engine::Json poses, axes;
    r("_mListTransformData", poses);
    r("IgnoreAngle", axes);
    r.Enum("_mEase", _mEase, Engine::EaseNames());
    r("_mAlreadySetEase", _mAlreadySetEase);
    if (!poses.is_null()) {
        if (!poses.is_array()) r.Fail("_mListTransformData: expected an array of poses");
        for (const Engine::Json& pose : poses) {
            if (!pose.is_object()) r.Fail("_mListTransformData: expected an array of poses");
            // Each pose starts from the struct's defaults: one with just LocalPosition [1, 2, 3]
            // gets zero angles and a scale of 1, not a scale of 0 that would flatten the object.
            TransformData d;
            d.LocalPosition = Vec3(r, pose, "LocalPosition", d.LocalPosition);
            d.LocalEulerAngles = Vec3(r, pose, "LocalEulerAngles", d.LocalEulerAngles);
            d.LocalScales = Vec3(r, pose, "LocalScales", d.LocalScales);
            _mListTransformData.push_back(d);
        }
    }
    if (!axes.is_null()) {
        if (!axes.is_object())
            r.Fail("IgnoreAngle: expected {\"x\": bool, \"y\": ..., \"z\": ...}");
        IgnoreAngle = {Flag(r, axes, "x"), Flag(r, axes, "y"), Flag(r, axes, "z")};
    }
}

void MultipleTransform::Awake() {
    // An `_mEase` from the scene counts only together with `_mAlreadySetEase`; otherwise the tween
    // manager's default replaces it here.
    if (!_mAlreadySetEase) _mEase = world().tweens().defaultEase;
}

void MultipleTransform::SetEase(Engine::Ease ease) {
    _mEase = ease;
    _mAlreadySetEase = true;
}

const TransformData* MultipleTransform::Pose(int index, const char* operation) const {
    // The sign is tested before the cast, since -1 as size_t would become a huge index. The
    // pointer leads into the vector, so it must not be kept across a change of the list's size.
    if (index >= 0 && index < Count()) return &_mListTransformData[static_cast<size_t>(index)];
    world().log().Warning("MultipleTransform on '" + gameObject().Path() + "': " + operation +
                          " refused pose " + std::to_string(index) + " of " +
                          std::to_string(Count()));
    return nullptr;
}

glm::vec3 MultipleTransform::GetLocalPosition(int index) const {
    const TransformData* p = Pose(index, "GetLocalPosition");
    return p ? p->LocalPosition : glm::vec3(0.0f);
}

glm::vec3 MultipleTransform::GetLocalScale(int index) const {
    const TransformData* p = Pose(index, "GetLocalScale");
    return p ? p->LocalScales : glm::vec3(0.0f);
}

glm::vec3 MultipleTransform::GetLocalAngles(int index) const {
    const TransformData* p = Pose(index, "GetLocalAngles");
    if (!p) return glm::vec3(0.0f);
    glm::vec3 angles = p->LocalEulerAngles;
    // Ignored axes follow the object as it is now: stored (0, 90, 0) with current (10, 20, 30) and
    // only x ignored gives (10, 90, 0).
    const glm::vec3 current = Engine::LocalEulerAngles(transform());
    if (IgnoreAngle.x) angles.x = current.x;
    if (IgnoreAngle.y) angles.y = current.y;
    if (IgnoreAngle.z) angles.z = current.z;
    return angles;
}

void MultipleTransform::SetTransform(int index, const Engine::Transform& t) {
    // Pose returns a const pointer, so it serves as the range check and the write goes through the
    // index.
    if (!Pose(index, "SetTransform")) return;
    _mListTransformData[static_cast<size_t>(index)] = {t.localPosition(),
                                                       Engine::LocalEulerAngles(t), t.localScale()};
}

void MultipleTransform::Move(int n, float duration, Callback callback) {
    Play(n, duration, kMove, std::move(callback));
}
void MultipleTransform::Rotation(int n, float duration, Callback callback) {
    Play(n, duration, kRotate, std::move(callback));
}
void MultipleTransform::Scale(int n, float duration, Callback callback) {
    Play(n, duration, kScale, std::move(callback));
}
void MultipleTransform::All(int n, float duration, Callback callback) {
    Play(n, duration, kMove | kRotate | kScale, std::move(callback));
}

void MultipleTransform::Play(int n, float duration, int parts, Callback callback) {
    // A bad index is no error here, unlike in Pose: nothing is logged and the callback still runs,
    // so a caller waiting for it can go on.
    if (n < 0 || n >= Count()) {
        if (callback) callback();
        return;
    }
    const TransformData& pose = _mListTransformData[static_cast<size_t>(n)];
    Engine::TweenManager& tweens = world().tweens();
    Engine::Ref<Engine::GameObject> self(&gameObject());
    auto sequence = tweens.NewSequence();
    sequence->SetTarget(self.get());
    bool first = true;
    // The first tween is appended, the others joined to it, so all run over `duration`.
    auto add = [&](Engine::TweenPtr t) {
        t->SetEase(_mEase).SetTarget(self.get());
        if (first)
            sequence->Append(std::move(t));
        else
            sequence->Join(std::move(t));
        first = false;
    };
    if (parts & kMove)
        add(LocalTween(tweens, self, &Engine::Transform::localPosition,
                       &Engine::Transform::SetLocalPosition, pose.LocalPosition, duration));
    // The target is worked out once, at this call: an ignored axis aims for the angle it has now,
    // even if something else turns the object during the tween.
    if (parts & kRotate)
        add(LocalTween(tweens, self, &Engine::Transform::localRotation,
                       &Engine::Transform::SetLocalRotation, Engine::EulerToQuat(GetLocalAngles(n)),
                       duration));
    if (parts & kScale)
        add(LocalTween(tweens, self, &Engine::Transform::localScale,
                       &Engine::Transform::SetLocalScale, pose.LocalScales, duration));
    // Appended after the joined tweens, the callback runs when they are over, not alongside them.
    if (callback) sequence->AppendCallback(std::move(callback));
}

void MultipleTransform::MoveImmediately(int n) {
    if (const TransformData* p = Pose(n, "MoveImmediately"))
        transform().SetLocalPosition(p->LocalPosition);
}

void MultipleTransform::RotationImmediately(int n) {
    // The index is checked first because GetLocalAngles answers a bad one with zero angles, which
    // would turn the object instead of leaving it as it is.
    if (Pose(n, "RotationImmediately")) Engine::SetLocalEulerAngles(transform(), GetLocalAngles(n));
}

void MultipleTransform::ScaleImmediately(int n) {
    if (const TransformData* p = Pose(n, "ScaleImmediately"))
        transform().SetLocalScale(p->LocalScales);
}

void MultipleTransform::AllImmediately(int n) {
    // One check up front gives a bad index a single log line; the three calls below would each
    // write their own.
    if (!Pose(n, "AllImmediately")) return;
    MoveImmediately(n);
    RotationImmediately(n);
    ScaleImmediately(n);
}

}  // namespace VantorLib
