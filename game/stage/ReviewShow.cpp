/*
 * Asks for a store review after a win on chosen stages. Start fixes the stage number and
 * subscribes to the win; OnWin reads the tuning values, applies ShouldRequestReview and starts a
 * coroutine that first requests the review flow and then launches it with the result.
 */
#include "game/stage/ReviewShow.h"

#include <cstdint>

#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"
#include "game/config/ConfigManager.h"
#include "game/data/GameSettings.h"
#include "game/flow/GameManager.h"
#include "sdk/common/Services.h"

ENGINE_REGISTER_COMPONENT(Marrowby::Game::ReviewShow, "Marrowby.Game.ReviewShow");

namespace Marrowby::Game {

using App::Core::Manager::ConfigManager;

// With a first stage of 5 and a frequency of 10, stages 5, 15 and 25 qualify, while 4 and 12 do
// not.
bool ReviewShow::ShouldRequestReview(int stageNo, int firstReviewStage, int reviewFrequency) {
    // 64 bits: a stage number minus the most negative tuning value must not overflow.
    const int64_t d = int64_t{stageNo} - int64_t{firstReviewStage};
    if (d < 0) return false;
    if (d == 0) return true;
    // Zero means the first review stage only; it must be caught here because the remainder below
    // would divide by zero. A negative frequency acts like its positive value.
    if (reviewFrequency == 0) return false;
    return d % int64_t{reviewFrequency} == 0;
}

void ReviewShow::BindFields(Engine::FieldReader& r) { r("settings", settings); }

void ReviewShow::Start() {
    // The index counts from 0 and the tuning values from 1, so index 4 is stage 5. Reading it here
    // keeps the number fixed if the index moves on before the win is handled.
    _stageNo = settings ? settings->CurStageIndex + 1 : 0;
    if (GameManager* gm = GameManager::Instance())
        gm->OnWin().Subscribe(this, [this](const Engine::Unit&) { OnWin(); });
}

void ReviewShow::OnWin() {
    ConfigManager* config = ConfigManager::Instance();
    const int first =
        config ? config->GetFirstReviewStage() : ConfigManager::DefaultValue::FirstReviewStage;
    const int frequency =
        config ? config->GetReviewFrequency() : ConfigManager::DefaultValue::ReviewFrequency;
    if (!ShouldRequestReview(_stageNo, first, frequency)) return;
    ShowAndroidReviewCoroutine().RunOn(*this);
}

Engine::Task<> ReviewShow::ShowAndroidReviewCoroutine() {
    Sdk::Services* services = Sdk::Services::Current();
    if (!services) co_return;
    Sdk::ReviewOperationPtr request = services->storeReview().RequestReviewFlow();
    {
        Engine::WaitUntil done{[request] { return request->isDone; }};
        co_await done;
    }
    // A failed request ends quietly; the win goes on without a review prompt.
    if (request->error != Sdk::ReviewErrorCode::NoError || !request->result) co_return;
    // Fetched again because the services may have been replaced or shut down during the wait.
    services = Sdk::Services::Current();
    if (!services) co_return;
    Sdk::ReviewOperationPtr launch = services->storeReview().LaunchReviewFlow(*request->result);
    Engine::WaitUntil launched{[launch] { return launch->isDone; }};
    co_await launched;
}

}  // namespace Marrowby::Game
