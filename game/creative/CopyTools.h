#pragma once
// Authoring tools whose work the editor does (copying bone poses, materials or ragdoll colliders
// from one object tree to another); in the game they only carry their settings.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace VantorLib::EditorUtils {

// The settings the copy tools share.
class CopyToolSettings : public Engine::Component {
  public:
    Engine::GameObject* source() const { return _mSourceObject.get(); }
    Engine::GameObject* destination() const { return _mDestinationObject.get(); }
    bool ignorePosition() const { return _IgnorePosition; }
    bool ignoreRotation() const { return _IgnoreRotation; }
    bool ignoreScale() const { return _IgnoreScale; }

  protected:
    // The source and the destination.
    void BindObjects(Engine::FieldReader& r);
    // The three switches that leave a part of each pose alone.
    void BindSkips(Engine::FieldReader& r);

  private:
    Engine::Ref<Engine::GameObject> _mSourceObject;
    Engine::Ref<Engine::GameObject> _mDestinationObject;
    bool _IgnorePosition = false;
    bool _IgnoreRotation = false;
    bool _IgnoreScale = false;
};

class BoneTrasformCopy : public CopyToolSettings {
  public:
    void BindFields(Engine::FieldReader& r) override;
};

class MaterialCopy : public CopyToolSettings {
  public:
    void BindFields(Engine::FieldReader& r) override;
};

class RagdollColliderCopy : public CopyToolSettings {
  public:
    void BindFields(Engine::FieldReader& r) override;
};

}  // namespace VantorLib::EditorUtils
