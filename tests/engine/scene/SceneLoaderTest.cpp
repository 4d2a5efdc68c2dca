/*
 * Loads scenes, templates and assets through a test world and checks what good content builds and
 * how broken content is refused. The first fixture reads the ready-made `test/Refs` scene;
 * `BadContent` writes small JSON files to its own folder and remakes the world to read from there.
 * Component callbacks land in the shared `Recorder` list, so a test that measures one step clears
 * the list just before it. A refused scene load gives null and a log line, while a refused
 * template or asset throws `ContentError`; a refused scene or instance must leave the world's
 * object count as it was.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/World.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "support/DeepJson.h"
#include "support/Probe.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

using TestSupport::Probe;
using TestSupport::Recorder;
using Lines = std::vector<std::string>;

struct SceneLoaderTest : TestSupport::TestWorld {
    Engine::GameObject* Find(const std::string& name) { return world().FindObjectByName(name); }
};

TEST_F(SceneLoaderTest, FieldsAndReferencesAreBoundBeforeTheCreationHandlers) {
    ASSERT_NE(world().scenes().LoadScene("test/Refs"), nullptr);
    Engine::GameObject* o = Find("Probe");
    ASSERT_NE(o, nullptr);
    Probe* p = o->GetComponent<Probe>();
    // The probe notes this itself during its creation handler, because checks made after
    // `LoadScene` returns could not tell early binding from late binding.
    EXPECT_TRUE(p->boundBeforeAwake);
    EXPECT_EQ(p->count, 3);
    EXPECT_EQ(p->speed, 1.5f);
    EXPECT_EQ(p->label, "hello");
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->offset, glm::vec3(4, 5, 6));
    // `Inner` is a child, so this reference has to be resolved by path and not just by a top-level
    // name.
    EXPECT_EQ(p->object.get(), Find("Target")->FindChild("Inner"));
    EXPECT_EQ(p->self.get(), o);
    EXPECT_EQ(p->recorder->tag, "target");
    ASSERT_EQ(p->targets.size(), 2u);
    EXPECT_EQ(p->targets[1].get(), Find("Later"));  // a reference to an object further down
    EXPECT_EQ(p->settings->speed, 4.5f);
    // Pointer equality, not equal values: the reference in the scene and a direct load by the full
    // resource path must give the same shared asset object.
    EXPECT_EQ(p->settings,
              world().resources().Load<TestSupport::TestSettings>("scenes/test/assets/Settings"));
    EXPECT_EQ(p->star->path, "templates/test/Star");
    EXPECT_EQ(o->layer(), 5);
    EXPECT_EQ(o->transform().localPosition(), glm::vec3(1, 2, 3));
    // The direction results from a rotation and so carries rounding error, hence the tolerance
    // where the position above is compared exactly.
    EXPECT_NEAR(o->transform().forward().x, 1, 1e-5);
}

TEST_F(SceneLoaderTest, TemplateInstanceTakesItsOwnValuesOverTheTemplates) {
    world().scenes().LoadScene("test/Refs");
    Engine::GameObject* star = Find("PlacedStar");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->transform().localPosition(), glm::vec3(0, 5, 0));
    EXPECT_EQ(star->transform().localScale(), glm::vec3(2));
    // Overriding position and scale on the instance must not drop the children that come from the
    // template.
    EXPECT_NE(star->FindChild("Glow"), nullptr);
    // Objects wake in file order with a parent before its child, and an instance takes its place
    // in that order: `star` and its `glow` come after `later`.
    EXPECT_EQ(Recorder::Filter("Awake"),
              (Lines{"target:Awake", "probe:Awake", "later:Awake", "star:Awake", "glow:Awake"}));
}

TEST_F(SceneLoaderTest, InstantiatedTemplateIsCreatedWholeAndStartsNextFrame) {
    world().scenes().LoadScene("test/Refs");
    Engine::TemplatePtr star = Find("Probe")->GetComponent<Probe>()->star;
    Engine::GameObject* parent = Make("Sky");
    // Runs the `Start` calls still owed to the scene's own objects. Without this frame they would
    // turn up in the list taken after the second `Step` below.
    Step();
    Recorder::Calls().clear();
    Engine::GameObject* made = Engine::Instantiate(world(), *star, parent);
    EXPECT_EQ(made->Path(), "Sky/Star");
    EXPECT_EQ(made->FindChild("Glow")->Path(), "Sky/Star/Glow");
    // The instance joins the scene of its parent.
    EXPECT_EQ(made->scene(), parent->scene());
    // Both objects are awake and enabled by the time `Instantiate` returns, object by object from
    // the root down. `Start` is absent here because it waits for the next frame.
    EXPECT_EQ(Recorder::Take(),
              (Lines{"star:Awake", "star:OnEnable", "glow:Awake", "glow:OnEnable"}));
    Step();
    EXPECT_EQ(Recorder::Take(), (Lines{"star:Start", "glow:Start"}));
}

// Bad content, written to a resources folder of the test's own.
struct BadContent : TestSupport::TestWorld {
    // Tests go on adding files here after the constructor has run. Content is read when it is
    // asked for, so a file written later is still found.
    TestSupport::TempFolder folder;
    BadContent() {
        folder.Write("scenes/good.json", R"({"objects": [{"name": "Keep", "components": [
                         {"type": "Test.Recorder", "tag": "keep"}]}]})");
        // A template that has itself as a child, and below it an asset whose `next` field refers
        // to itself. Unless the loader notices the cycle, neither could be loaded to an end.
        folder.Write("templates/Loop.json",
                     R"({"name": "Loop", "children": [{"template": "templates/Loop"}]})");
        folder.Write("assets/Self.json",
                     R"({"type": "Test.Settings", "fields": {"next": {"asset": "assets/Self"}}})");
        folder.Write("assets/Odd.json", R"({"type": "Test.Nothing"})");
        // The default world reads other resources, so it is replaced by one rooted at this folder.
        // `Loop`, `Self` and `Odd` cause no error at this point, since nothing has asked for them
        // yet.
        Remake({.resourceDir = folder.path()});
    }
};

// The "objects" array of a scene holding one probe "P" with `fields`, after the objects `before`.
std::string ProbeScene(const std::string& fields, const std::string& before = "") {
    // With `fields` set to `"count": 3` the result is `[{"name": "P", "components": [{"type":
    // "Test.Probe", "count": 3}]}]`. The text is pasted in unchecked, so `before` has to bring its
    // own trailing comma, as the `Plain` case below does.
    return "[" + before + R"({"name": "P", "components": [{"type": "Test.Probe", )" + fields +
           "}]}]";
}

TEST_F(BadContent, ErrorNamesFileObjectAndFieldAndLeavesTheLoadedSceneAlone) {
    struct Case {
        const char* name;
        std::string objects;  // the "objects" array of scenes/bad.json
        // Pieces that must all occur in the one logged line; their order is not checked. Cases
        // whose error belongs to no named object, such as `objects` not being an array, leave the
        // object piece out.
        std::vector<std::string> fragments;
    } cases[] = {
        {"unknown type",
         R"([{"name": "Cam", "components": [{"type": "Nope"}]}])",
         {"object 'Cam'", "field 'type'", "unknown component type 'Nope'"}},
        {"unknown field",
         ProbeScene(R"("cuont": 3)"),
         {"object 'P'", "field 'cuont'", "unknown field"}},
        {"wrong type",
         ProbeScene(R"("count": "three")"),
         {"object 'P'", "field 'count'", "expected an integer"}},
        {"bad ref path",
         ProbeScene(R"("object": {"ref": "Nowhere"})"),
         {"object 'P'", "field 'object'", "no object at path 'Nowhere'"}},
        {"ref without the component",
         ProbeScene(R"("recorder": {"ref": "Plain"})", R"({"name": "Plain"}, )"),
         {"object 'P'", "field 'recorder'", "'Plain' has no component"}},
        {"missing asset",
         ProbeScene(R"("settings": {"asset": "assets/None"})"),
         {"object 'P'", "field 'settings'", "assets/None: file not found"}},
        {"asset of unknown type",
         ProbeScene(R"("settings": {"asset": "assets/Odd"})"),
         {"object 'P'", "field 'settings'", "unknown asset type 'Test.Nothing'"}},
        {"asset naming itself",
         ProbeScene(R"("settings": {"asset": "assets/Self"})"),
         {"object 'P'", "field 'settings'", "assets/Self: field 'next'"}},
        {"missing template",
         R"([{"name": "Root", "children": [{"template": "templates/None"}]}])",
         {"object 'Root'", "field 'template'", "templates/None: file not found"}},
        {"template holding itself",
         R"([{"template": "templates/Loop"}])",
         {"field 'template'", "template 'templates/Loop' contains itself"}},
        {"nested object",
         R"([{"name": "Root", "children": [{"name": "Kid", "position": [1, 2]}]}])",
         {"object 'Root/Kid'", "field 'position'", "expected an array of 3 numbers"}},
        {"vector with a number too many",
         R"([{"name": "Root", "position": [1, 2, 3, 4]}])",
         {"object 'Root'", "field 'position'", "expected an array of 3 numbers"}},
        {"component vector with a number too many",
         ProbeScene(R"("offset": [1, 2, 3, 4])"),
         {"object 'P'", "field 'offset'", "expected an array of 3 numbers"}},
        {"layer past the last",
         R"([{"name": "L", "layer": 32}])",
         {"object 'L'", "field 'layer'", "expected an integer 0 to 31"}},
        {"negative layer",
         R"([{"name": "L", "layer": -1}])",
         {"object 'L'", "field 'layer'", "expected an integer 0 to 31"}},
        {"not an array", R"({"name": "Root"})", {"field 'objects'", "expected an array"}},
    };
    ASSERT_NE(world().scenes().LoadScene("good"), nullptr);
    // Taken with the good scene loaded, this is the count that has to hold after each refused
    // load.
    size_t objects = world().objectCount();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // The same file is rewritten for each case, so the loader has to read it afresh each time
        // and not answer from an earlier load.
        folder.Write("scenes/bad.json", std::string(R"({"objects": )") + k.objects + "}");
        // Empties the log so that the count of exactly one line below belongs to this case alone.
        world().log().Clear();
        // `Single` mode would replace the loaded scene on success. The new content therefore has
        // to prove loadable before the old scene is given up.
        EXPECT_EQ(world().scenes().LoadScene("bad", Engine::LoadSceneMode::Single), nullptr);
        ASSERT_EQ(world().log().lines().size(), 1u);
        const std::string& line = world().log().lines()[0].text;
        EXPECT_NE(line.find("scenes/bad.json"), std::string::npos) << line;
        for (const auto& f : k.fragments) EXPECT_NE(line.find(f), std::string::npos) << line;
        EXPECT_EQ(world().objectCount(), objects);  // nothing half-made is left behind
        EXPECT_EQ(world().scenes().GetActiveScene()->name(), "good");
    }
    // Destroys wait for the end of a frame, so an object wrongly queued by a refused load would
    // still be found above and disappear here.
    Step();
    EXPECT_NE(world().FindObjectByName("Keep"), nullptr);
    EXPECT_EQ(Recorder::Filter("keep:OnDestroy"), Lines{});
}

// Only a template inside its own expansion is a loop; one used twice side by side is not.
TEST_F(BadContent, SiblingInstancesOfOneTemplateLoad) {
    // Layer 31 is the highest one accepted; 32 is refused in the cases above.
    folder.Write("templates/Leaf.json", R"({"name": "Leaf", "layer": 31})");
    folder.Write("templates/Branch.json",
                 R"({"name": "Branch", "children": [{"template": "templates/Leaf"},
                     {"template": "templates/Leaf", "name": "Leaf2"}]})");
    // Two branches with two leaves each expand `Leaf` four times in one load. A check that merely
    // remembered which templates had been used would refuse the second one.
    folder.Write("scenes/tree.json", R"({"objects": [{"template": "templates/Branch"},
                     {"template": "templates/Branch", "name": "Branch2"}]})");
    ASSERT_NE(world().scenes().LoadScene("tree"), nullptr);
    EXPECT_EQ(world().log().lines().size(), 0u);
    for (const char* path : {"Leaf", "Leaf2"})
        for (const char* branch : {"Branch", "Branch2"}) {
            Engine::GameObject* b = world().FindObjectByName(branch);
            ASSERT_NE(b, nullptr) << branch;
            Engine::GameObject* leaf = b->FindChild(path);
            ASSERT_NE(leaf, nullptr) << branch << "/" << path;
            EXPECT_EQ(leaf->layer(), 31);
        }
}

TEST_F(BadContent, FilesNestedTooDeepAreRefusedNamingTheFile) {
    // Far past the limit of 256. The nesting sits under the key `x`, yet the complaint must be
    // about depth and not about an unknown field, so it has to come from parsing.
    const std::string deep = TestSupport::DeepJson(100000);
    folder.Write("scenes/deep.json", R"({"objects": [], "x": )" + deep + "}");
    folder.Write("templates/Deep.json", R"({"name": "Deep", "x": )" + deep + "}");
    folder.Write("assets/Deep.json", R"({"type": "Test.Settings", "x": )" + deep + "}");
    world().scenes().LoadScene("good");
    world().log().Clear();
    EXPECT_EQ(world().scenes().LoadScene("deep"), nullptr);
    EXPECT_EQ(world().log().Count("scenes/deep.json: not valid JSON: nested deeper than 256"), 1u);
    // Templates and assets report by exception, so they are gathered as callables and run through
    // one try block, unlike the scene load above, which reports through the log.
    const std::pair<std::string, std::function<void()>> loads[] = {
        {"templates/Deep", [&] { world().resources().LoadTemplate("templates/Deep"); }},
        {"assets/Deep",
         [&] { world().resources().Load<TestSupport::TestSettings>("assets/Deep"); }},
    };
    for (const auto& [name, load] : loads) {
        try {
            load();
            // Reached when nothing was thrown. `ADD_FAILURE` records the failure without leaving
            // the test, so the next entry still runs.
            ADD_FAILURE() << name << " loaded";
        } catch (const Engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(name + ": not valid JSON: nested"),
                      std::string::npos)
                << e.what();
        }
    }
    EXPECT_NE(world().scenes().GetActiveScene(), nullptr);
}

TEST_F(BadContent, FailedInstantiationLeavesNothingUnderTheParent) {
    folder.Write(
        "templates/Broken.json",
        R"({"name": "Broken", "children": [{"name": "Kid", "components": [{"type": "Nope"}]}]})");
    world().scenes().LoadScene("good");
    Engine::GameObject* parent = Make("Parent");
    size_t objects = world().objectCount();
    // Loading succeeds although a component type inside is unknown; types are looked up when the
    // template is instantiated. A throw here would escape the test, being outside the try block.
    auto broken = world().resources().LoadTemplate("templates/Broken");
    try {
        Engine::Instantiate(world(), *broken, parent);
        ADD_FAILURE() << "instantiated bad content";
    } catch (const Engine::ContentError& e) {
        // The object is named by its path within the template, `Broken/Kid`, with no mention of
        // `Parent`.
        EXPECT_NE(std::string(e.what()).find("templates/Broken: object 'Broken/Kid': field 'type'"),
                  std::string::npos)
            << e.what();
    }
    // The error lies in the child, so the root `Broken` may already exist when it is found. It has
    // to be gone at once, not at the end of the frame.
    EXPECT_TRUE(parent->children().empty());
    EXPECT_EQ(world().objectCount(), objects);
    // A frame must still run normally after the refusal, with no trace of the half-built instance
    // to trip over.
    Step();
}

TEST_F(BadContent, FailedLoadDuringAFrameLeavesOtherDestroysToTheFrameEnd) {
    folder.Write("scenes/bad.json",
                 R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    world().scenes().LoadScene("good");
    Recorder* doomed = MakeRecorder("doomed");
    MakeRecorder("loader", {{"Update", [&](Recorder& self) {
                                 // Acts in the second frame, the one measured below; the first
                                 // lets all objects start.
                                 if (self.world().frameCount() != 2) return;
                                 // Queued before the failing load in the same `Update`, so the
                                 // clean-up of that load finds a foreign entry waiting in the
                                 // queue.
                                 self.world().Destroy(&doomed->gameObject());
                                 self.world().scenes().LoadScene("bad",
                                                                 Engine::LoadSceneMode::Additive);
                             }}});
    MakeRecorder("after");
    Step();
    Recorder::Calls().clear();
    Step();
    // The colon matters: the filter matches part of a line, and plain `Update` would also pick up
    // the `LateUpdate` calls.
    EXPECT_EQ(Recorder::Filter(":Update"),
              (Lines{"keep:Update", "doomed:Update", "loader:Update", "after:Update"}));
    // `LateUpdate` is the telling entry. If the failed load had flushed the whole destroy queue to
    // remove its own `X`, `doomed` would have gone during `Update` and missed it.
    EXPECT_EQ(Recorder::Filter("doomed:"), (Lines{"doomed:Update", "doomed:LateUpdate",
                                                  "doomed:OnDisable", "doomed:OnDestroy"}));
}

}  // namespace
