#pragma once
// A component that writes each lifecycle callback it gets as "<tag>:<Callback>" into one shared
// list, so a test asserts the order of a lifecycle and not only counts. Hooks run after the line
// is written, to act from inside a callback (destroy, add, deactivate...).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace TestSupport {

class Recorder : public Engine::Component {
  public:
    using Hooks = std::map<std::string, std::function<void(Recorder&)>>;

    Recorder() { SetUpdates(Engine::Updates::Both); }
    explicit Recorder(std::string tagText, Hooks hooksByCallback = {})
        : tag(std::move(tagText)), hooks(std::move(hooksByCallback)) {
        SetUpdates(Engine::Updates::Both);
    }

    std::string tag;
    Hooks hooks;  // by callback name: "Awake", "Update", "OnDestroy", ...
    // Update and LateUpdate lines fill the list fast; a test about other callbacks turns them off.
    bool recordFrames = true;

    // The shared list, emptied by TestWorld on construction.
    static std::vector<std::string>& Calls();
    // Writes a line of the test's own (e.g. "sceneLoaded") between the recorded callbacks.
    static void Note(const std::string& line) { Calls().push_back(line); }
    // The recorded lines containing `fragment`, in order.
    static std::vector<std::string> Filter(const std::string& fragment);
    // The list so far, emptied.
    static std::vector<std::string> Take();

    void BindFields(Engine::FieldReader& r) override;

  protected:
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void OnDisable() override { Record("OnDisable"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update", recordFrames); }
    void LateUpdate() override { Record("LateUpdate", recordFrames); }
    void OnApplicationPause(bool paused) override {
        Record(paused ? "Pause(true)" : "Pause(false)");
    }
    void OnApplicationQuit() override { Record("OnApplicationQuit"); }
    void OnDestroy() override { Record("OnDestroy"); }

  private:
    void Record(const std::string& callback, bool write = true);
};

}  // namespace TestSupport
