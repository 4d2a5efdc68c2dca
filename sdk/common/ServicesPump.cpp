#include "sdk/common/ServicesPump.h"

#include "engine/scene/Registry.h"
#include "sdk/common/Services.h"

namespace Sdk {

ENGINE_REGISTER_COMPONENT(ServicesPump, "Sdk.ServicesPump");

void ServicesPump::Update() {
    if (Services* s = Services::Current()) s->Update();
}

}  // namespace Sdk
