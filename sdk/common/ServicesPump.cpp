#include "sdk/common/ServicesPump.h"

#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "sdk/common/Services.h"

namespace Sdk {

ENGINE_REGISTER_COMPONENT(ServicesPump, "Sdk.ServicesPump");

void ServicesPump::Update() {
    // The launch's pump lives on beside the main scene's: only the first one delivers.
    if (world().FindFirstObjectByType<ServicesPump>() != this) return;
    if (Services* s = Services::Current()) s->Update();
}

}  // namespace Sdk
