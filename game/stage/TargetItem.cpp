/*
 * Gives an item its pair name and its visible reactions. Awake stores the name and the authored
 * scale and puts a disabled outline on the object of each renderer it finds. Select, Unselect and
 * Wrong then only switch those outlines or play scale steps measured from the stored scale, so
 * Awake has to run before them.
 */
#include "game/stage/TargetItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/Outline.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"
#include "engine/tween/Tween.h"

ENGINE_REGISTER_COMPONENT(Marrowby::Game::TargetItem, "Marrowby.Game.TargetItem");

namespace Marrowby::Game {

namespace {
constexpr float kPulseScale = 1.2f;
constexpr float kSelectStep = 0.1f;
constexpr float kWrongStep = 0.05f;
}  // namespace

void TargetItem::BindFields(Engine::FieldReader& r) {
    r("guid", guid);
    if (guid.empty()) r.FailField("guid", "a target item needs a guid");
    r("UseBackOutLine", UseBackOutLine);
}

std::string TargetItem::PairNameOf(const std::string& objectName) {
    // Without " (" find returns npos, and substr then gives the whole name.
    return objectName.substr(0, objectName.find(" ("));
}

// Reads the object's current name, so it also works before Awake, as the stage's content check
// needs.
std::string TargetItem::CalculateName() const { return PairNameOf(gameObject().name()); }

void TargetItem::Awake() {
    name_ = CalculateName();
    // Each pulse multiplies this stored scale, not the current one, so overlapping pulses cannot
    // make the item grow for good.
    _orgScale = transform().localScale();
    std::vector<Engine::MeshRenderer*> renderers;
    gameObject().GetComponentsInChildren(renderers);
    for (Engine::MeshRenderer* renderer : renderers) {
        auto* outline = renderer->gameObject().AddComponent<Engine::Outline>();
        // Each material slot needs its own target: a renderer with three materials gets slots 0, 1
        // and 2.
        for (size_t slot = 0; slot < renderer->materials.size(); ++slot)
            outline->AddTarget(renderer, static_cast<int>(slot));
        outline->renderStyle = Engine::Outline::RenderStyle::FrontBack;
        outline->backParameters.enabled = UseBackOutLine;
        outline->SetEnabled(false);
        _outlinables.push_back(outline);
    }
}

void TargetItem::SetOutlinesEnabled(bool on) {
    for (auto& outline : _outlinables)
        if (outline) outline->SetEnabled(on);
}

void TargetItem::PlayScaleSteps(const std::vector<float>& factors, float step) {
    Engine::TweenManager& tweens = world().tweens();
    // The tweens hold this Ref and test it at each use, so one that outlives the object writes
    // nothing.
    Engine::Ref<Engine::GameObject> self(&gameObject());
    auto sequence = tweens.NewSequence();
    sequence->SetTarget(&gameObject());
    // Every step ends at an absolute scale: with an authored scale of 2, the factors 1.2 and 1
    // lead to 2.4 and back to 2.
    for (float factor : factors)
        sequence->Append(tweens.Make<glm::vec3>(
            [self] { return self ? self->transform().localScale() : glm::vec3(1.0f); },
            [self](const glm::vec3& s) {
                if (self) self->transform().SetLocalScale(s);
            },
            _orgScale * factor, step));
}

void TargetItem::Select() {
    SetOutlinesEnabled(true);
    PlayScaleSteps({kPulseScale, 1.0f}, kSelectStep);
}

void TargetItem::Unselect() { SetOutlinesEnabled(false); }

void TargetItem::Wrong() {
    PlayScaleSteps({kPulseScale, 1.0f, kPulseScale, 1.0f, kPulseScale, 1.0f}, kWrongStep);
}

void TargetItem::Vanish() {
    // Once out of the item root, the item is no longer found by the stage's searches, even those
    // that include inactive items.
    gameObject().SetParent(nullptr, true);
    gameObject().SetActive(false);
}

}  // namespace Marrowby::Game
