/*
 * Asks AttStatusChecker once, at Start, and writes one of two info lines to the world's log; a
 * later change of authorisation is not logged.
 */
#include "game/launch/AttStatusCheckerExample.h"

#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "game/launch/AttStatusChecker.h"

namespace Zu::ATT::Example {

ENGINE_REGISTER_COMPONENT(AttStatusCheckerExample, "Zu.ATT.Example.AttStatusCheckerExample");

void AttStatusCheckerExample::Start() {
    world().log().Info(AttStatusChecker::AttApproved() ? "#ZuL ATT許諾してるよ"
                                                       : "#ZuL ATT許諾してないよ");
}

}  // namespace Zu::ATT::Example
