#pragma once
// Roots of URLs that settings name (a server, a tracking endpoint).
#include <optional>
#include <string>

namespace Engine {

// What follows "https://" or "http://" in `root`; none for any other scheme.
inline std::optional<std::string> AfterHttpScheme(const std::string& root) {
    if (root.starts_with("https://")) return root.substr(8);
    if (root.starts_with("http://")) return root.substr(7);
    return std::nullopt;
}

}  // namespace Engine
