/*
 * Keeps one list of callback lines shared by all recorders, so their relative order survives, and
 * runs a test's hook for each callback.
 */
#include "support/Recorder.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"

namespace TestSupport {

ENGINE_REGISTER_COMPONENT(Recorder, "Test.Recorder");

std::vector<std::string>& Recorder::Calls() {
    static std::vector<std::string> calls;
    return calls;
}

std::vector<std::string> Recorder::Filter(const std::string& fragment) {
    std::vector<std::string> out;
    for (const auto& c : Calls())
        if (c.find(fragment) != std::string::npos) out.push_back(c);
    return out;
}

std::vector<std::string> Recorder::Take() {
    std::vector<std::string> out;
    // Swapping with an empty list hands over the lines and clears the shared list in one step.
    out.swap(Calls());
    return out;
}

void Recorder::BindFields(Engine::FieldReader& r) {
    r("tag", tag);
    r("recordFrames", recordFrames);
}

void Recorder::Record(const std::string& callback, bool write) {
    if (write) Calls().push_back(tag + ":" + callback);
    // The hook runs even when write is false, so turning frame lines off does not silence Update
    // hooks.
    if (auto it = hooks.find(callback); it != hooks.end() && it->second) it->second(*this);
}

}  // namespace TestSupport
