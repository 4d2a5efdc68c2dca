/*
 * Registers the marker component under the type name that identifies it in scene data.
 */
#include "game/data/GuidChecker.h"

#include "engine/scene/Registry.h"

ENGINE_REGISTER_COMPONENT(Marrowby::Data::GuidChecker, "Marrowby.Data.GuidChecker");
