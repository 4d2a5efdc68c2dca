#pragma once
// The test stage with the advertisement manager over a scripted ad-mediation stand-in (consent
// settled, so no bids), the shipped AppConfig and text tables, and an SDK pump.
#include <filesystem>

#include "engine/ui/Button.h"
#include "game/ads/AdManager.h"
#include "game/analytics/AnalyticsCalls.h"
#include "game/launch/PrivacyTrackingConsentPrefs.h"
#include "game/stage/StageTestWorld.h"
#include "sdk/ad_mediation/LocalAdMediation.h"
#include "sdk/common/ServicesPump.h"

namespace AdTest {

class AdStageWorld : public StageTest::StageTestWorld {
  protected:
    AdStageWorld() {
        namespace fs = std::filesystem;
        const fs::path repo = MARROWBY_RESOURCE_DIR;
        fs::create_directory_symlink(repo / "data", fs::path(resources.path()) / "data");
        fs::create_directory_symlink(repo / "Text", fs::path(resources.path()) / "Text");
    }

    // Loads the stage, sets the manager up and waits until both full-screen formats are loaded.
    Marrowby::Manager::AdManager& BeginAds(Sdk::AdMediationScript script = {}) {
        script.interstitial.loadDelay = script.rewarded.loadDelay = 0.5;
        script.interstitial.timeOnScreen = script.rewarded.timeOnScreen = 2.0;
        ads = &sdk->ScriptAdMediation(script);
        ads->InitializeSdk();
        Zu::Kesh::PrivacyTrackingConsentPrefs::ActivateConsentDialogShown();
        LoadStage();
        world()
            .CreateObject("Pump", world().scenes().persistentScene())
            ->AddComponent<Sdk::ServicesPump>();
        auto* manager = Marrowby::Manager::AdManager::Instance();
        manager->SetupAds();
        StepSeconds(1.0f);
        return *manager;
    }
    size_t Shows(const char* format) {
        size_t n = 0;
        for (const auto& e : sdk->eventLog().Find("ad_mediation", "show"))
            if (e["format"] == format) ++n;
        return n;
    }
    size_t Design(const std::string& id) {
        auto calls = TestSupport::AnalyticsCalls(*sdk);
        return static_cast<size_t>(std::count(calls.begin(), calls.end(), "design " + id));
    }
    void Press(Engine::GameObject* root, const std::string& child) {
        Engine::GameObject* o = child.empty() ? root : root->FindChild(child);
        ASSERT_NE(o, nullptr) << child;
        o->GetComponent<Engine::Button>()->Click();
    }

    Sdk::LocalAdMediation* ads = nullptr;
};

}  // namespace AdTest
