#pragma once
// One JSON value kept behind a pointer, so a header can hold one by value with only the JSON
// library's forward declarations; the sources that read or build it include the full library.
// Copies are deep; a moved-from box holds null, never nothing.
#include <initializer_list>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <type_traits>
#include <utility>

namespace Engine {

class JsonBox {
  public:
    JsonBox();                              // null
    JsonBox(nlohmann::ordered_json value);  // NOLINT: implicit on purpose, it stands for the value
    // From anything nlohmann::ordered_json is made from, a braced list included, as the library
    // makes it (so where it is included).
    template <class T, class J = nlohmann::ordered_json,
              class = std::enable_if_t<!std::is_same_v<std::decay_t<T>, JsonBox> &&
                                       !std::is_same_v<std::decay_t<T>, J>>>
    JsonBox(T&& value) : JsonBox(J(std::forward<T>(value))) {}  // NOLINT: as above
    template <class J = nlohmann::ordered_json,
              class Element = typename J::initializer_list_t::value_type>
    JsonBox(std::initializer_list<std::type_identity_t<Element>> init)  // NOLINT: as above
        : JsonBox(J(init)) {}
    JsonBox(const JsonBox& other);
    // Allocates, so the moved-from box still holds a value (null): it may throw.
    JsonBox(JsonBox&& other);  // NOLINT(performance-noexcept-move-constructor)
    JsonBox& operator=(const JsonBox& other);
    JsonBox& operator=(JsonBox&& other) noexcept;
    ~JsonBox();

    const nlohmann::ordered_json& operator*() const { return *value_; }
    nlohmann::ordered_json& operator*() { return *value_; }
    const nlohmann::ordered_json* operator->() const { return value_.get(); }
    nlohmann::ordered_json* operator->() { return value_.get(); }

  private:
    std::unique_ptr<nlohmann::ordered_json> value_;  // never null
};

}  // namespace Engine
