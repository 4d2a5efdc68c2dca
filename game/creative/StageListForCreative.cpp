/*
 * Builds the movie build's stage list from scene data and starts the chosen stage. BindFields
 * checks and stores the entries, Awake makes one button for each entry whose scene exists, and a
 * click on one leads through OnStageChosen to the scene swap. The reset button erases the listed
 * stages' saves and all preferences, then marks the tutorials done again, as Awake does.
 */
#include "game/creative/StageListForCreative.h"

#include "engine/core/World.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "game/creative/CreativeSceneSwap.h"
#include "game/creative/StageBtnForCreative.h"
#include "game/data/GameSettings.h"
#include "game/data/SaveDataUtil.h"
#include "game/data/SaveReadWriter.h"

ENGINE_REGISTER_COMPONENT(Marrowby::ForCreative::StageListForCreative,
                          "Marrowby.ForCreative.StageListForCreative");

namespace Marrowby::ForCreative {

void StageListForCreative::BindFields(Engine::FieldReader& r) {
    r("_settings", _settings);
    Engine::Json list;
    r("stageDataList", list);
    // A missing or null list is allowed and leaves no entries, hence no buttons.
    if (!list.is_null()) {
        if (!list.is_array()) r.Fail("stageDataList: expected an array of {\"Name\", \"Index\"}");
        for (const Engine::Json& entry : list) {
            // Name must be a string. Index may be left out and is then stored as 0, but if present
            // it must be an integer: a Name alone passes, while an Index of "3" in quotes is
            // rejected.
            if (!entry.is_object() || !entry.contains("Name") || !entry["Name"].is_string() ||
                (entry.contains("Index") && !entry["Index"].is_number_integer()))
                r.Fail("stageDataList: expected an array of {\"Name\", \"Index\"}");
            stageDataList.push_back({entry["Name"].get<std::string>(), entry.value("Index", 0)});
        }
    }
    r("_container", _container);
    r("_PrefabBtn", _PrefabBtn);
    r("_deleteBtn", _deleteBtn);
}

void StageListForCreative::TutorialDone() {
    SaveDataUtil::SetIsTapTutorialDone(true);
    SaveDataUtil::SetIsLensTutorialDone(true);
}

void StageListForCreative::Awake() {
    TutorialDone();
    for (const StageData& entry : stageDataList) {
        // A button for a scene that is not there would only fail later, in the swap.
        if (!world().resources().LoadText("scenes/" + entry.Name + ".json")) {
            world().log().Warning("StageListForCreative: listed stage \"" + entry.Name +
                                  "\" has no scene; no button");
            continue;
        }
        if (!_PrefabBtn) {
            world().log().Error("StageListForCreative on '" + gameObject().Path() +
                                "': no _PrefabBtn; no stage buttons");
            break;
        }
        Engine::GameObject* made = nullptr;
        try {
            made = Engine::Instantiate(world(), *_PrefabBtn, _container.get());
        } catch (const Engine::ContentError& e) {
            world().log().Error(e.what());
            break;
        }
        auto* button = made->GetComponent<StageBtnForCreative>();
        if (!button) {
            world().log().Error("StageListForCreative: _PrefabBtn has no StageBtnForCreative");
            // Removes the copy just made, so no button that cannot choose a stage is left in the
            // container.
            world().Destroy(made);
            break;
        }
        button->ObservableOnClick().Subscribe(
            this, [this](const StageData& stage) { OnStageChosen(stage); });
        // Fills in the label and the stage that a click will publish; until then the button's
        // stage is a default one with an empty name.
        button->Setup(entry);
        buttons_.emplace_back(button);
    }
    if (Engine::Button* reset = _deleteBtn.get())
        reset->onClick().Subscribe(this, [this](const Engine::Unit&) { DataReset(); });
}

void StageListForCreative::OnStageChosen(const StageData& stage) {
    // Falls back to the shared settings when the scene sets none, so that the swap can still look
    // up the stage's index and make it current.
    std::shared_ptr<Data::GameSettings> settings =
        _settings ? _settings : Data::GameSettings::LoadShared(world());
    CreativeSceneSwap::ToStage(world(), stage.Name, settings);
}

void StageListForCreative::DataReset() {
    // The save files are this world's, whatever folder the process used last.
    const std::string& folder = world().platform().persistentDataPath;
    // Switches the save folder before any file is deleted, since the deletions below go by file
    // name alone. An empty path leaves the folder as it is.
    if (!folder.empty() && folder != Data::SaveReadWriter::PersistentDataPath())
        Data::SaveReadWriter::SetPersistentDataPath(folder);
    // Goes through the listed entries, not the buttons, so a stage whose scene is missing loses
    // its save too. Saves of stages outside the list are not touched.
    for (const StageData& entry : stageDataList)
        Data::SaveReadWriter::DeleteSaveFile(entry.Name + ".json");
    world().prefs().DeleteAll();
    world().prefs().Save();
    // Comes last, so that nothing erased above can take the tutorial flags with it.
    TutorialDone();
}

}  // namespace Marrowby::ForCreative
