#pragma once
#include <stdexcept>
#include <string>

namespace Engine {

// Bad scene, template or asset content; the message names the file, the object and the field.
class ContentError : public std::runtime_error {
  public:
    ContentError(const std::string& file, const std::string& object, const std::string& field,
                 const std::string& what)
        : std::runtime_error(Format(file, object, field, what)) {}
    explicit ContentError(const std::string& message) : std::runtime_error(message) {}

  private:
    static std::string Format(const std::string& file, const std::string& object,
                              const std::string& field, const std::string& what) {
        std::string s = file;
        if (!object.empty()) s += ": object '" + object + "'";
        if (!field.empty()) s += ": field '" + field + "'";
        return s + ": " + what;
    }
};

}  // namespace Engine
