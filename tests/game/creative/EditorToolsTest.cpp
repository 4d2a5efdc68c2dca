// The authoring components: the path generator, the hierarchy lock and the settings of the tools
// whose work the editor does.
#include <nlohmann/json.hpp>

#include "engine/scene/ContentError.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/SceneLoader.h"
#include "game/creative/CopyTools.h"
#include "game/creative/LockObjects.h"
#include "game/creative/PathGenerator.h"
#include "game/creative/ReplaceObjectWithPrefab.h"
#include "support/TestWorld.h"

namespace {

using Json = nlohmann::ordered_json;
using VantorLib::EditorUtils::PathGenerator;

// Spawns authoring components from JSON as scene content would, then calls their editor methods
// directly.
class EditorToolsTest : public TestSupport::TestWorld {
  protected:
    // An object "Tool" with one component of `type` bound from `fields` and `children`.
    template <class T>
    T* Spawn(const char* type, Json fields = Json::object(), Json children = Json::array()) {
        Json c = {{"type", type}};
        // Puts the component's fields beside its "type" key, the flat layout in which components
        // are bound.
        c.update(fields);
        Engine::Template t{
            "test", {{"name", "Tool"}, {"components", Json::array({c})}, {"children", children}}};
        return Engine::Instantiate(world(), t)->GetComponent<T>();
    }
};

TEST_F(EditorToolsTest, APathIsItsChildrensWorldPositionsClosedByTheFirstOnceMore) {
    const Json points = Json::parse(R"([{"name": "A", "position": [1, 0, 0]},
        {"name": "B", "position": [2, 0, 0], "active": false}, {"name": "C", "position": [3, 0, 0]}])");
    struct Case {
        bool closed;
        Json children;
        size_t count;
    };
    // Closing adds one point to the three children, giving four. With no children there is no
    // first point to repeat, so a closed path stays empty.
    for (const Case& c : {Case{false, points, 3}, Case{true, points, 4},
                          Case{true, Json::array(), 0}, Case{false, Json::array(), 0}}) {
        SCOPED_TRACE(::testing::Message() << c.closed << " " << c.children.size());
        auto* path = Spawn<PathGenerator>("VantorLib.EditorUtils.PathGenerator",
                                          {{"_Closed", c.closed}}, c.children);
        // Moving the parent up by 5 separates world from local positions: B sits at (2, 0, 0)
        // locally but must be reported at (2, 5, 0).
        path->transform().SetLocalPosition({0, 5, 0});
        EXPECT_EQ(path->Closed(), c.closed);
        std::vector<glm::vec3> got = path->GetPoints();
        ASSERT_EQ(got.size(), c.count);
        // An empty result has no second or last element for the checks below to read.
        if (c.count == 0) continue;
        EXPECT_EQ(got[1], glm::vec3(2, 5, 0)) << "inactive children count";
        EXPECT_EQ(got.back(), c.closed ? got.front() : glm::vec3(3, 5, 0));
    }
}

TEST_F(EditorToolsTest, AnAddedPointIsTheLastChildNamedPoint) {
    // The child A is there first, so that being last among the children means the new point was
    // appended.
    auto* path = Spawn<PathGenerator>("VantorLib.EditorUtils.PathGenerator",
                                      {{"_PrefabPoint", {{"template", "templates/StarEffect"}}}},
                                      Json::parse(R"([{"name": "A"}])"));
    Engine::GameObject* point = path->AddPoint_FromEditor();
    ASSERT_NE(point, nullptr);
    // The new object is renamed and doesn't keep the name from its template.
    EXPECT_EQ(point->name(), "Point");
    EXPECT_EQ(path->gameObject().children().back(), point);

    // Without a template to copy, the call returns null and logs one line, so callers need to
    // check the result.
    auto* bare = Spawn<PathGenerator>("VantorLib.EditorUtils.PathGenerator");
    EXPECT_EQ(bare->AddPoint_FromEditor(), nullptr);
    EXPECT_EQ(Logged("no _PrefabPoint; no point added"), 1u);
}

TEST_F(EditorToolsTest, ValidationHidesOrShowsEveryActiveObjectBelow) {
    const Json tree = Json::parse(R"([{"name": "A", "children": [{"name": "A1"}]},
        {"name": "Off", "active": false, "children": [{"name": "Off1"}]}])");
    // The field key is the Japanese name used in the content, and it must match exactly for the
    // value to bind.
    auto* lock = Spawn<LockObjects>("LockObjects", {{"編集可能", false}}, tree);
    Engine::GameObject& root = lock->gameObject();
    EXPECT_FALSE(lock->editable());
    EXPECT_EQ(root.FindChild("A")->hideFlags, Engine::HideFlags::None)
        << "only the editor validates";
    lock->OnValidate();
    EXPECT_EQ(root.hideFlags, Engine::HideFlags::None) << "not its own object";
    // Hiding reaches grandchildren too, since A1 is checked below A. The lock's own object stays
    // visible, which leaves something to select for unlocking.
    EXPECT_EQ(root.FindChild("A")->hideFlags, Engine::HideFlags::HideInHierarchy);
    EXPECT_EQ(root.FindChild("A/A1")->hideFlags, Engine::HideFlags::HideInHierarchy);
    EXPECT_EQ(root.FindChild("Off")->hideFlags, Engine::HideFlags::None) << "inactive: untouched";

    auto* open = Spawn<LockObjects>("LockObjects", Json::object(), tree);
    EXPECT_TRUE(open->editable()) << "editable by default";
    // Hidden by hand first, so the check below shows that validation clears the flag and doesn't
    // merely leave it at its default.
    open->gameObject().FindChild("A")->hideFlags = Engine::HideFlags::HideInHierarchy;
    open->OnValidate();
    EXPECT_EQ(open->gameObject().FindChild("A")->hideFlags, Engine::HideFlags::None);
}

TEST_F(EditorToolsTest, TheEditorsToolsLoadTheirSettings) {
    const Json objects = Json::parse(R"([{"name": "Src"}, {"name": "Dst"}])");
    for (const char* type :
         {"VantorLib.EditorUtils.BoneTrasformCopy", "VantorLib.EditorUtils.RagdollColliderCopy"}) {
        SCOPED_TRACE(type);
        // Asked for through the base type CopyToolSettings, because both copy tools keep their
        // settings there and one set of checks can serve both.
        auto* tool = Spawn<VantorLib::EditorUtils::CopyToolSettings>(
            type,
            {{"_mSourceObject", {{"ref", "Tool/Src"}}},
             {"_mDestinationObject", {{"ref", "Tool/Dst"}}},
             {"_IgnorePosition", true},
             {"_IgnoreScale", true}},
            objects);
        EXPECT_EQ(tool->source()->name(), "Src");
        EXPECT_EQ(tool->destination()->name(), "Dst");
        EXPECT_TRUE(tool->ignorePosition());
        // `_IgnoreRotation` is left out of the fields on purpose: an absent switch reads as false,
        // and its neighbours being true shows the three are not mixed up.
        EXPECT_FALSE(tool->ignoreRotation());
        EXPECT_TRUE(tool->ignoreScale());
    }
    auto* material = Spawn<VantorLib::EditorUtils::MaterialCopy>(
        "VantorLib.EditorUtils.MaterialCopy", {{"_mSourceObject", {{"ref", "Tool/Src"}}}}, objects);
    EXPECT_EQ(material->source()->name(), "Src");
    // An unset reference is allowed and loads as null.
    EXPECT_EQ(material->destination(), nullptr);
    // A field the component does not know stops the load with a ContentError, so a misplaced
    // setting is reported and not silently dropped.
    EXPECT_THROW(Spawn<VantorLib::EditorUtils::MaterialCopy>("VantorLib.EditorUtils.MaterialCopy",
                                                             {{"_IgnoreScale", true}}),
                 Engine::ContentError)
        << "the material copy has no skip switches";

    // The three settings are a plain text, a template and a reference into the same tree, each
    // bound in its own way.
    auto* replace = Spawn<VantorLib::ReplaceObjectWithPrefab>(
        "VantorLib.ReplaceObjectWithPrefab",
        {{"_SearchName", "Cup"},
         {"_mRepacePrefab", {{"template", "templates/StarEffect"}}},
         {"_mOutputParent", {{"ref", "Tool/Dst"}}}},
        objects);
    EXPECT_EQ(replace->searchName(), "Cup");
    EXPECT_NE(replace->replacePrefab(), nullptr);
    EXPECT_EQ(replace->outputParent()->name(), "Dst");
    // With no fields given, the search name is empty and loading still succeeds.
    EXPECT_EQ(Spawn<VantorLib::ReplaceObjectWithPrefab>("VantorLib.ReplaceObjectWithPrefab")
                  ->searchName(),
              "");
}

}  // namespace
