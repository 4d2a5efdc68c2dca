#pragma once
// The parameter text of the URL the application was opened through, from the native class
// "zu.kesh.url.parameter.Handler": "key=value" pairs joined by "&", "" when there is none.
#include <string>

namespace Zu::Kesh {

class AndroidUrlParameterHandler {
  public:
    AndroidUrlParameterHandler() = delete;
    // Calls the native "GetUrlParameter"; the class is released also when the call throws, and
    // the failure is passed on.
    static std::string GetUrlParameter();
};

}  // namespace Zu::Kesh
