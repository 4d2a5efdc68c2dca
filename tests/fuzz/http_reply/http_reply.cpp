// A reply from a plain connection, of any bytes, arriving in pieces of any size: it must read the
// same as when it arrives whole, and never keep a body past its limit.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/net/HttpReplyParser.h"

namespace {

struct Read {
    Engine::HttpReplyParser::State state;
    long status;
    std::string body;
};

Read ReadReply(std::string_view bytes, size_t piece, size_t limit) {
    Engine::HttpReplyParser parser(limit);
    for (size_t at = 0; at < bytes.size(); at += piece) parser.Feed(bytes.substr(at, piece));
    parser.End();
    return {parser.state(), parser.response().status, parser.response().body};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const size_t piece = 1 + data[0] % 16;
    const size_t limit = data[1] % 4 == 0 ? 0 : data[1];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);
    const Read whole = ReadReply(bytes, bytes.size() + 1, limit);
    const Read pieces = ReadReply(bytes, piece, limit);
    if (whole.state != pieces.state || whole.status != pieces.status || whole.body != pieces.body)
        std::abort();
    if (limit > 0 && whole.body.size() > limit) std::abort();
    return 0;
}
