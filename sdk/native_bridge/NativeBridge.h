#pragma once
// The engine's bridge to the platform's native classes, as the game sees it: open a class, call
// one of its static methods, release it (when the handle goes). A failing call throws.
#include <memory>
#include <stdexcept>
#include <string>

namespace Sdk {

// A native class or method that is missing, or a call that threw on the native side.
class NativeCallError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class NativeClass {
  public:
    // Releases the native class.
    virtual ~NativeClass() = default;
    // Calls the static method `method` (no arguments, returns a string); throws NativeCallError.
    virtual std::string CallStaticString(const std::string& method) = 0;
};

class NativeBridge {
  public:
    virtual ~NativeBridge() = default;
    // The class named `className` (e.g. "zu.kesh.url.parameter.Handler"); throws NativeCallError
    // when there is none.
    virtual std::unique_ptr<NativeClass> OpenClass(const std::string& className) = 0;
};

}  // namespace Sdk
