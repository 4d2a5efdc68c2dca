/*
 * Runs static calls through a scripted native bridge and reads its log to see what happened. A
 * test opens a class, calls a method on the handle and checks the returned text or the
 * NativeCallError. The script, reached through the bridge, can be changed between calls.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "sdk/native_bridge/LocalNativeBridge.h"

namespace {

constexpr const char* kClass = Sdk::NativeBridgeScript::kUrlHandlerClass;
constexpr const char* kMethod = Sdk::NativeBridgeScript::kUrlHandlerMethod;

struct Harness {
    Sdk::EventLog log{"", [] { return 0.0; }};
    Sdk::LocalNativeBridge bridge{log};
    // Reduces each log line to its call name, in order, so a test can compare a whole sequence.
    std::vector<std::string> Calls() const {
        std::vector<std::string> out;
        for (const auto& line : log.lines())
            out.push_back(nlohmann::json::parse(line)["call"].get<std::string>());
        return out;
    }
};

TEST(SdkNativeBridge, LaunchUrlTextIsScriptedAndNeverWrittenToTheLog) {
    Harness h;
    EXPECT_EQ(h.bridge.OpenClass(kClass)->CallStaticString(kMethod), "");
    h.bridge.script().SetLaunchUrlText("optout=1&id=secret");
    EXPECT_EQ(h.bridge.OpenClass(kClass)->CallStaticString(kMethod), "optout=1&id=secret");
    // Every line is searched, not just the call's own, because the text must not leak through any
    // of them.
    for (const auto& line : h.log.lines()) EXPECT_EQ(line.find("secret"), std::string::npos);
}

TEST(SdkNativeBridge, FailuresThrowAndAnOpenedClassIsReleasedAnyway) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below capture nothing and set up the script of
        // whichever harness they are handed.
        void (*script)(Sdk::NativeBridgeScript&);
        std::vector<std::string> calls;
    };
    for (const Case& c : {
             Case{"failing call",
                  [](Sdk::NativeBridgeScript& s) {
                      // A failing call is keyed as class, "#", method.
                      s.failingCalls.insert(std::string(kClass) + "#" + kMethod);
                  },
                  {"open_class", "call_static", "release"}},
             Case{"missing class",
                  [](Sdk::NativeBridgeScript& s) { s.missingClasses.insert(kClass); },
                  {"open_class"}},
         }) {
        SCOPED_TRACE(c.name);
        Harness h;
        c.script(h.bridge.script());
        // The handle is a temporary, so unwinding releases it after a failed call and the open
        // count returns to 0. For a missing class OpenClass itself throws, which leaves nothing to
        // call or release.
        EXPECT_THROW(h.bridge.OpenClass(kClass)->CallStaticString(kMethod), Sdk::NativeCallError);
        EXPECT_EQ(h.bridge.openClasses(), 0);
        EXPECT_EQ(h.Calls(), c.calls);
    }
    Harness h;
    EXPECT_THROW(h.bridge.OpenClass(kClass)->CallStaticString("Other"), Sdk::NativeCallError);
}

}  // namespace
