#include "game/launch/AndroidUrlParameterHandler.h"

#include "game/launch/LaunchRuntime.h"

namespace Zu::Kesh {

std::string AndroidUrlParameterHandler::GetUrlParameter() {
    // The handle releases the class on every way out.
    auto native = SdkServices().nativeBridge().OpenClass("zu.kesh.url.parameter.Handler");
    return native->CallStaticString("GetUrlParameter");
}

}  // namespace Zu::Kesh
