/*
 * Registers the component; its trigger logic sits inline in the class.
 */
#include "game/foundation/WaitTimeline.h"

#include "engine/scene/Registry.h"

ENGINE_REGISTER_COMPONENT(WaitTimeline, "WaitTimeline");
