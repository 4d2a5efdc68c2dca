#pragma once
// One JSON value kept behind a pointer, so a header can hold one by value with only the JSON
// library's forward declarations; the sources that read or build it include the full library.
// Copies are deep; a moved-from box holds null, never nothing.
#include <initializer_list>
#include <memory>
#include <nlohmann/json_fwd.hpp>

namespace Engine {

class JsonBox {
  public:
    JsonBox();                              // null
    JsonBox(nlohmann::ordered_json value);  // NOLINT: implicit on purpose, it stands for the value
    // From a braced list, read as nlohmann::ordered_json reads one (where the library is included).
    template <class J = nlohmann::ordered_json,
              class Element = typename J::initializer_list_t::value_type>
    JsonBox(std::initializer_list<Element> init) : JsonBox(J(init)) {}  // NOLINT: as above
    JsonBox(const JsonBox& other);
    JsonBox(JsonBox&& other);
    JsonBox& operator=(const JsonBox& other);
    JsonBox& operator=(JsonBox&& other);
    ~JsonBox();

    const nlohmann::ordered_json& operator*() const { return *value_; }
    nlohmann::ordered_json& operator*() { return *value_; }
    const nlohmann::ordered_json* operator->() const { return value_.get(); }
    nlohmann::ordered_json* operator->() { return value_.get(); }

  private:
    std::unique_ptr<nlohmann::ordered_json> value_;  // never null
};

}  // namespace Engine
