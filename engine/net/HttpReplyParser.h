#pragma once
// Reads one HTTP/1.x reply as its bytes arrive from a plain connection: interim (1xx) replies are
// skipped, the body is framed by chunks, by Content-Length or by the end of the connection, and a
// body growing past its limit stops the reply. A reply that does not read as HTTP fails; the
// peer's bytes are never trusted for a size or a length before they are checked.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/net/HttpResponse.h"

namespace Engine {

class HttpReplyParser {
  public:
    enum class State { More, Done, Failed };

    // `maxBodyBytes` of 0: no limit.
    explicit HttpReplyParser(size_t maxBodyBytes) : maxBody_(maxBodyBytes) {}

    // Takes the next bytes of the connection; Done or Failed once the reply has ended, after
    // which further bytes are ignored.
    State Feed(std::string_view bytes);
    // The peer closed the connection: Done when that ends the body, Failed when the reply was cut.
    State End();

    // Where the reply stands: More until it has ended.
    State state() const { return state_; }
    // Status, headers and body of a Done reply (the last block's headers, in arrival order).
    HttpResponse& response() { return response_; }
    // Why a Failed reply failed.
    const std::string& failure() const { return failure_; }
    // The reply failed because its body went past the limit.
    bool tooLarge() const { return tooLarge_; }

    // The most a header block may hold, and a chunk's size line.
    static constexpr size_t kMaxHeaderBytes = size_t{256} * 1024;
    static constexpr size_t kMaxChunkLineBytes = 4096;

  private:
    enum class Stage { Head, Body, ChunkSize, ChunkData, ChunkEnd, Trailers };
    enum class Framing { Length, Chunked, UntilClose };

    void Run();
    bool TakeLine(std::string_view& line, size_t limit, const char* tooLongText);
    bool HeadLine(std::string_view line);
    bool BeginBody();
    bool AppendBody(std::string_view bytes);
    bool ChunkSizeLine(std::string_view line);
    void Fail(std::string text);
    void Finish();

    size_t maxBody_;
    State state_ = State::More;
    Stage stage_ = Stage::Head;
    Framing framing_ = Framing::UntilClose;
    bool statusSeen_ = false;  // within the current header block
    bool anyBytes_ = false;
    size_t headBytes_ = 0;
    uint64_t remaining_ = 0;  // of the body (Length) or of the current chunk
    std::string buffer_;      // received, not yet read
    size_t pos_ = 0;          // read up to here in buffer_
    HttpResponse response_;
    std::string failure_;
    bool tooLarge_ = false;
};

// Why a reply whose lengths disagree is refused, over either transport.
inline constexpr char kInvalidLengthText[] = "Invalid Content-Length in reply";

// What a final reply's head says of its body's length.
struct DeclaredLength {
    // False when the Content-Length headers before any Transfer-Encoding give no length to
    // trust: a value that is no number, or lengths that differ (in one list or across headers).
    bool agree = true;
    bool noBody = false;                  // the status allows none (204, 304); nothing else is read
    const std::string* coding = nullptr;  // the first Transfer-Encoding, which wins over a length
    std::optional<uint64_t> length;       // what those lengths agree on, if any
};

// Reads the lengths the one way both transports judge a reply by; `headers` must outlive the
// result, which points into them.
DeclaredLength DeclaredLengthOf(long status,
                                const std::vector<std::pair<std::string, std::string>>& headers);

}  // namespace Engine
