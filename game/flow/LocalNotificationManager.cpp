/*
 * Registers the component under its own name and adds no behaviour.
 */
#include "game/flow/LocalNotificationManager.h"

ENGINE_REGISTER_COMPONENT(LocalNotificationManager, "LocalNotificationManager");
