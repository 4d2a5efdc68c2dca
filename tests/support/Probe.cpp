/*
 * Registers the test component and asset under the names scene data uses and binds their fields by
 * key. Binding has to come before Awake, which notes whether the references were set by then.
 */
#include "support/Probe.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"

namespace TestSupport {

ENGINE_REGISTER_COMPONENT(Probe, "Test.Probe");
ENGINE_REGISTER_ASSET(TestSettings, "Test.Settings");

void TestSettings::BindFields(Engine::FieldReader& r) {
    r("speed", speed);
    r("next", next);
}

void Probe::BindFields(Engine::FieldReader& r) {
    r("count", count);
    r("speed", speed);
    r("label", label);
    r("flag", flag);
    r("offset", offset);
    r("object", object);
    r("self", self);
    r("recorder", recorder);
    r("targets", targets);
    r("settings", settings);
    r("star", star);
}

void Probe::Awake() {
    // For targets, having an entry is enough; the entries are not checked one by one.
    boundBeforeAwake = object && self && recorder && settings && star && !targets.empty();
    Recorder::Note("probe:Awake");
}

}  // namespace TestSupport
