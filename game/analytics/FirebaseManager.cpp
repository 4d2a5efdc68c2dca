/*
 * Registers the manager component, whose set-up coroutine has no work to wait for.
 */
#include "game/analytics/FirebaseManager.h"

namespace VantorLib {

ENGINE_REGISTER_COMPONENT(FirebaseManager, "VantorLib.FirebaseManager");

Engine::Task<> FirebaseManager::SetupAsync() { co_return; }

}  // namespace VantorLib
