/*
 * Registers the component by name; its behaviour is in the header.
 */
#include "game/foundation/ClickDetector.h"

#include "engine/scene/Registry.h"

namespace VantorLib::View {

ENGINE_REGISTER_COMPONENT(ClickDetector, "VantorLib.View.ClickDetector");

}  // namespace VantorLib::View
