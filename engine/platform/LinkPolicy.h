#pragma once
// Which links the engine lets go to a browser, the same in every run: a plain web address, one a
// person reads as it is.
#include <cstddef>
#include <string>

namespace Engine {

// The longest link opened, in bytes.
inline constexpr size_t kMaxLinkBytes = size_t{8} * 1024;

// Whether `url` may be opened: http:// or https:// (any case) with a host, at most kMaxLinkBytes,
// valid UTF-8 with no spaces and no control, format (direction marks, zero-width and other
// invisible characters), separator or private-use characters.
bool IsOpenableLink(const std::string& url);

}  // namespace Engine
