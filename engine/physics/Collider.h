#pragma once
// Base of the shapes that casts hit. A collider takes part from its creation handler until it is
// destroyed, and counts only while it is enabled on an active object; its object's layer is its
// layer. Its shape follows the object's full transform (parents included) at every query.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Engine {

class Physics;

// A collider's shape in its object's own space.
struct LocalShape {
    enum class Kind { Sphere, Box } kind = Kind::Sphere;
    glm::vec3 center{0.0f};
    glm::vec3 dims{0.0f};  // sphere: radius in x; box: full size
    bool operator==(const LocalShape&) const = default;
};

class Collider : public Component {
  public:
    ~Collider() override;
    // The shape's centre in the object's own space.
    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& c);
    // The shape as set now, in the object's own space.
    virtual LocalShape localShape() const = 0;

  protected:
    void Awake() override;
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() override;
    void BindCenter(FieldReader& r);
    // Tells the casts that the shape or the enabled flag changed.
    void ShapeChanged();

  private:
    void Leave();
    Physics* physics_ = nullptr;
    glm::vec3 center_{0.0f};
};

}  // namespace Engine
