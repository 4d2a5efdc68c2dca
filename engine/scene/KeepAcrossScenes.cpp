/*
 * Passes its own object to the world's DontDestroyOnLoad on Awake; registered under that same
 * name.
 */
#include "engine/scene/KeepAcrossScenes.h"

#include "engine/core/World.h"
#include "engine/scene/Registry.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(KeepAcrossScenes, "DontDestroyOnLoad");

void KeepAcrossScenes::Awake() { world().DontDestroyOnLoad(&gameObject()); }

}  // namespace Engine
