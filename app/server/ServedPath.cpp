/*
 * Turns a decoded request path into a file path under the root in two stages. The text is checked
 * segment by segment while the path is built, then links are resolved and the result must still
 * lie inside the root.
 */
#include "app/server/ServedPath.h"

#include <algorithm>
#include <system_error>

namespace Loopback {

namespace {

bool IsPlainSegment(std::string_view segment) {
    return !segment.empty() && segment != "." && segment != "..";
}

bool IsInside(const std::filesystem::path& root, const std::filesystem::path& candidate) {
    // Compares whole components, so with root /srv/a the path /srv/ab is outside, which a string
    // prefix test would miss.
    return std::mismatch(root.begin(), root.end(), candidate.begin(), candidate.end()).first ==
           root.end();
}

}  // namespace

std::optional<std::filesystem::path> ResolveServedPath(const std::filesystem::path& root,
                                                       std::string_view urlPath) {
    if (!urlPath.starts_with('/')) return std::nullopt;
    // The length 2 keeps the NUL in the set; without it the view would end at the backslash.
    if (urlPath.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos)
        return std::nullopt;

    std::filesystem::path file = root;
    std::string_view rest = urlPath.substr(1);
    while (true) {
        const auto slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        if (slash == std::string_view::npos) {
            if (segment.empty()) {
                file /= "index.json";
            } else if (IsPlainSegment(segment)) {
                file /= segment;
            } else {
                return std::nullopt;
            }
            break;
        }
        if (!IsPlainSegment(segment)) return std::nullopt;
        file /= segment;
        rest.remove_prefix(slash + 1);
    }

    // A link inside the root may still point elsewhere: judge where the path really leads.
    std::error_code error;
    // weakly_canonical accepts a tail that does not exist, so a missing file still resolves.
    const auto resolved = std::filesystem::weakly_canonical(file, error);
    if (error || !IsInside(root, resolved)) return std::nullopt;
    return resolved;
}

}  // namespace Loopback
