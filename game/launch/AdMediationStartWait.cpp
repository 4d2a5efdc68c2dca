/*
 * Polls a shared flag until it turns true or the time runs out. The flag is read before each wait,
 * so one already set completes without delay, and the shared pointer keeps it alive between polls.
 */
#include "game/launch/AdMediationStartWait.h"

#include "engine/core/World.h"

namespace Zu::Kesh {

Engine::Task<void> AdMediationStartWait::Until(std::shared_ptr<const bool> initialized,
                                               std::string who) {
    double waited = 0;
    while (!*initialized) {
        // Fifty additions of 0.1 need not make exactly 5, so the small tolerance avoids one more
        // poll.
        if (waited >= kLimitSeconds - 1e-6) {
            if (Engine::World* world = Engine::World::Current())
                world->log().Warning("#ZuL : " + who +
                                     ": the ad-mediation SDK did not report its start within 5 s;"
                                     " going on without it");
            co_return;
        }
        co_await Engine::WaitSeconds{kPollSeconds};
        waited += kPollSeconds;
    }
}

}  // namespace Zu::Kesh
