/*
 * Each constructor allocates a JSON value of its own and assignment writes into the one already
 * there, so value_ is never null.
 */
#include "engine/json/JsonBox.h"

#include <nlohmann/json.hpp>

namespace Engine {

JsonBox::JsonBox() : value_(std::make_unique<nlohmann::ordered_json>()) {}

JsonBox::JsonBox(nlohmann::ordered_json value)
    : value_(std::make_unique<nlohmann::ordered_json>(std::move(value))) {}

JsonBox::JsonBox(const JsonBox& other)
    : value_(std::make_unique<nlohmann::ordered_json>(*other.value_)) {}

JsonBox::JsonBox(JsonBox&& other)  // NOLINT(performance-noexcept-move-constructor): see the header
    : value_(std::make_unique<nlohmann::ordered_json>(std::move(*other.value_))) {}

JsonBox& JsonBox::operator=(const JsonBox& other) {
    *value_ = *other.value_;
    return *this;
}

// Moves the value, not the pointer, so both boxes keep their own allocation.
JsonBox& JsonBox::operator=(JsonBox&& other) noexcept {
    *value_ = std::move(*other.value_);
    return *this;
}

JsonBox::~JsonBox() = default;

}  // namespace Engine
