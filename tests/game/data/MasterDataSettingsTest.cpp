// The authoring types of the master data load from content; a typo in them is still refused.
#include <gtest/gtest.h>

#include "engine/scene/ContentError.h"
#include "engine/scene/Scene.h"
#include "game/data/DataTestSupport.h"
#include "game/data/GuidChecker.h"
#include "game/data/MasterDataSettings.h"

namespace {

using Marrowby::Data::GuidChecker;
using Marrowby::Data::MasterDataSettings;

// An entry that finds no object keeps its place as an empty reference, just as the null does: the
// list still has three entries and the load does not fail.
TEST(MasterDataSettings, TheAssetLoadsWithItsListOfItemRootsWhichNameNoObjectHere) {
    ScratchWorld s;
    s.PutResource("data/MasterDataSettings.json", R"({"type": "Marrowby.Data.MasterDataSettings",
        "fields": {"_ItemRootObjects": [{"ref": "Stage1"}, {"ref": "Stage2"}, null]}})");
    auto settings = s.world.resources().Load<MasterDataSettings>("data/MasterDataSettings");
    ASSERT_NE(settings, nullptr);
    ASSERT_EQ(settings->ItemRootObjects().size(), 3u);
    for (const auto& root : settings->ItemRootObjects()) EXPECT_FALSE(root);
}

// The three shapes are a number in place of the list, a plain string in place of a reference
// object, and a field name the type does not have.
TEST(MasterDataSettings, ContentOfAnotherShapeIsAContentError) {
    for (const char* fields : {R"({"_ItemRootObjects": 7})", R"({"_ItemRootObjects": ["Stage1"]})",
                               R"({"_ItemRoots": []})"}) {
        SCOPED_TRACE(fields);
        ScratchWorld s;
        s.PutResource("data/Bad.json",
                      std::string(R"({"type": "Marrowby.Data.MasterDataSettings", "fields": )") +
                          fields + "}");
        EXPECT_THROW(s.world.resources().Load<MasterDataSettings>("data/Bad"),
                     Engine::ContentError);
    }
}

// The component takes no "guid" field, so the second scene is refused as a whole. LoadScene
// reports this by returning null, unlike a resource Load, which throws a ContentError; callers
// have to check the pointer.
TEST(GuidChecker, AScenePuttingItOnObjectsLoadsAndAFieldOnItIsRefused) {
    ScratchWorld s;
    s.PutResource("scenes/Marked.json", R"({"objects": [{"name": "Cup",
        "components": [{"type": "Marrowby.Data.GuidChecker"}]}]})");
    s.PutResource("scenes/Typo.json", R"({"objects": [{"name": "Cup",
        "components": [{"type": "Marrowby.Data.GuidChecker", "guid": "x"}]}]})");
    ASSERT_NE(s.world.scenes().LoadScene("Marked"), nullptr);
    Engine::GameObject* cup = s.world.FindObjectByName("Cup");
    ASSERT_NE(cup, nullptr);
    EXPECT_NE(cup->GetComponent<GuidChecker>(), nullptr);
    EXPECT_EQ(s.world.scenes().LoadScene("Typo"), nullptr);
}

}  // namespace
