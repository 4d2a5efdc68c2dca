#pragma once
// An authoring marker on scene objects: no fields and nothing to do in the game. Registered so
// scenes that carry it load.
#include "engine/core/Component.h"

namespace Marrowby::Data {

class GuidChecker : public Engine::Component {};

}  // namespace Marrowby::Data
