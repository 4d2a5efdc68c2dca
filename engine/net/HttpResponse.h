#pragma once
// The outcome of one HTTP request, as the game reads it.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

enum class HttpError {
    None,        // a reply with a status below 400
    Connection,  // no complete reply: refused, name look-up, TLS, reset, bad address or header
    HttpStatus,  // a reply with status 400 or more; status and body are kept
    Timeout,     // the time limit passed on the engine clock before the reply was complete
    Cancelled,   // HttpClient::Cancel was called
};

struct HttpResponse {
    // Status, body and headers are those of a complete reply; otherwise 0 and empty.
    long status = 0;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;  // in arrival order, as sent
    HttpError error = HttpError::None;
    std::string errorText;  // empty on success; otherwise e.g. "HTTP 503" or the transfer's reason

    // True when the request got a reply with a status below 400.
    bool ok() const { return error == HttpError::None; }
    // The value of the first header called `name` (any letter case), or none.
    std::optional<std::string> Header(std::string_view name) const;
};

}  // namespace Engine
