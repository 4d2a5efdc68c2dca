/*
 * Feed appends arriving bytes to buffer_ and Run consumes them as a state machine, so a reply may
 * be split at any byte. TakeLine serves the stages made of lines (head, chunk sizes, trailers) and
 * AppendBody the ones that carry body bytes. The blank line ending a final head leads to
 * BeginBody, which picks the framing that decides where the body stops. A stage that lacks input
 * returns and resumes at pos_ on the next Feed. Fail and Finish alone move state_ off More, and
 * that ends the loop for good.
 */
#include "engine/net/HttpReplyParser.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "engine/net/HttpClient.h"
#include "engine/net/HttpText.h"

namespace Engine {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsTokenChar(unsigned char c) {
    return std::isalnum(c) ||
           std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

// "HTTP/1.x NNN[ reason]": the status, or none.
std::optional<long> StatusOf(std::string_view line) {
    // Twelve characters is the shortest valid line, as in "HTTP/1.1 200", and this check makes the
    // fixed indexes up to 11 valid.
    if (line.size() < 12 || !line.starts_with("HTTP/1.") || !IsDigit(line[7]) || line[8] != ' ')
        return std::nullopt;
    if (!IsDigit(line[9]) || !IsDigit(line[10]) || !IsDigit(line[11])) return std::nullopt;
    // A fourth digit, as in "HTTP/1.1 2000", is refused here, while a line ending right after the
    // code passes.
    if (line.size() > 12 && line[12] != ' ') return std::nullopt;
    return (line[9] - '0') * 100 + (line[10] - '0') * 10 + (line[11] - '0');
}

// A Content-Length value; a list of equal values counts as one. None when it is not a number.
std::optional<uint64_t> LengthOf(std::string_view value) {
    std::optional<uint64_t> length;
    // "5, 5" gives 5, "5, 6" gives none, and "5," gives none because its last part is empty.
    while (true) {
        const size_t comma = value.find(',');
        const std::string_view part = TrimHttpSpace(value.substr(0, comma));
        uint64_t n = 0;
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), n);
        // A sign, trailing text or a value beyond 64 bits leaves an error or unread characters, so
        // none of them passes as a length.
        if (part.empty() || ec != std::errc() || end != part.data() + part.size()) return {};
        if (length && *length != n) return std::nullopt;
        length = n;
        if (comma == std::string_view::npos) return length;
        value.remove_prefix(comma + 1);
    }
}

// Only the last coding counts, since it is the outermost: "gzip, chunked" is framed by chunks,
// "chunked, gzip" is not.
bool EndsChunked(std::string_view codings) {
    const size_t comma = codings.rfind(',');
    return SameWordIgnoringCase(
        TrimHttpSpace(comma == std::string_view::npos ? codings : codings.substr(comma + 1)),
        "chunked");
}

}  // namespace

DeclaredLength DeclaredLengthOf(long status,
                                const std::vector<std::pair<std::string, std::string>>& headers) {
    DeclaredLength declared;
    if (status == 204 || status == 304) {
        declared.noBody = true;
        return declared;
    }
    for (const auto& [name, value] : headers) {
        if (SameWordIgnoringCase(name, "Content-Length")) {
            if (!declared.agree) continue;  // still looking for a coding
            const std::optional<uint64_t> n = LengthOf(value);
            // Once agree is false it stays false, so a later valid length can't bring the result
            // back.
            if (!n || (declared.length && *declared.length != *n)) {
                declared.agree = false;
                declared.length.reset();
            } else {
                declared.length = n;
            }
        } else if (SameWordIgnoringCase(name, "Transfer-Encoding")) {
            declared.coding = &value;
            break;  // lengths after it are never read
        }
    }
    return declared;
}

HttpReplyParser::State HttpReplyParser::Feed(std::string_view bytes) {
    // An ended reply stays as it is, and an empty piece doesn't count as having received anything.
    if (state_ != State::More || bytes.empty()) return state_;
    anyBytes_ = true;
    buffer_.append(bytes);
    Run();
    // Bytes are dropped only after Run, because the lines and body pieces it handles are views
    // into buffer_.
    buffer_.erase(0, pos_);
    pos_ = 0;
    return state_;
}

HttpReplyParser::State HttpReplyParser::End() {
    if (state_ != State::More) return state_;
    // The stage must be checked too: framing_ starts out as UntilClose, so a connection cut within
    // the head would otherwise pass as complete.
    if (stage_ == Stage::Body && framing_ == Framing::UntilClose)
        Finish();
    else if (!anyBytes_)
        Fail("Empty reply from server");
    else
        Fail("Connection closed before the reply was complete");
    return state_;
}

void HttpReplyParser::Run() {
    while (state_ == State::More) {
        const std::string_view rest = std::string_view(buffer_).substr(pos_);
        std::string_view line;
        switch (stage_) {
            case Stage::Head:
                // headBytes_ isn't reset after an interim reply, so all header blocks of one
                // connection share a single allowance. The min keeps the unsigned subtraction from
                // wrapping.
                if (!TakeLine(line, kMaxHeaderBytes - std::min(headBytes_, kMaxHeaderBytes),
                              "Reply header too large"))
                    return;
                headBytes_ += line.size() + 1;
                if (!HeadLine(line)) return;
                break;
            case Stage::Body:
            case Stage::ChunkData: {
                if (rest.empty()) return;
                const bool untilClose = stage_ == Stage::Body && framing_ == Framing::UntilClose;
                // With 10 bytes remaining and 4 received, 4 are taken and 6 stay due for the next
                // Feed. The minimum is taken in 64 bits, and the cast loses nothing as the result
                // is at most rest.size().
                const size_t n =
                    untilClose ? rest.size()
                               : static_cast<size_t>(std::min<uint64_t>(remaining_, rest.size()));
                if (!AppendBody(rest.substr(0, n))) return;
                pos_ += n;
                if (untilClose) return;
                remaining_ -= n;
                if (remaining_ > 0) return;
                if (stage_ == Stage::Body)
                    Finish();
                else
                    stage_ = Stage::ChunkEnd;
                break;
            }
            case Stage::ChunkSize:
                if (!TakeLine(line, kMaxChunkLineBytes, "Malformed chunk")) return;
                if (!ChunkSizeLine(line)) return;
                break;
            case Stage::ChunkEnd:
                if (!TakeLine(line, kMaxChunkLineBytes, "Malformed chunk")) return;
                // Chunk data is followed by a line end of its own, as in "5", "hello", so anything
                // before that line end means the size was wrong.
                if (!line.empty()) return Fail("Malformed chunk");
                stage_ = Stage::ChunkSize;
                break;
            case Stage::Trailers:
                // Trailer fields are read past, not kept.
                if (!TakeLine(line, kMaxHeaderBytes, "Reply header too large")) return;
                if (line.empty()) Finish();
                break;
        }
    }
}

// The next line without its end (CR LF or LF), when it has fully arrived within `limit` bytes.
bool HttpReplyParser::TakeLine(std::string_view& line, size_t limit, const char* tooLongText) {
    const std::string_view rest = std::string_view(buffer_).substr(pos_);
    const size_t end = rest.find('\n');
    // The line feed has to fit within the limit as well: with a limit of 4096 it may be at index
    // 4095 but not at 4096.
    if (end == std::string_view::npos || end >= limit) {
        // With `limit` bytes already here and no line end among them, waiting can't help; with
        // fewer, the line may still complete.
        if (rest.size() >= limit) Fail(tooLongText);
        return false;
    }
    line = rest.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    pos_ += end + 1;
    return true;
}

bool HttpReplyParser::HeadLine(std::string_view line) {
    auto& headers = response_.headers;
    // statusSeen_ is false at the start of each header block, so the first line of a block has to
    // be a status line.
    if (!statusSeen_) {
        const std::optional<long> status = StatusOf(line);
        if (!status) {
            Fail("Unsupported reply from server");
            return false;
        }
        response_.status = *status;
        headers.clear();  // only the last block's headers count
        statusSeen_ = true;
        return true;
    }
    if (line.empty()) {
        // Cleared so that after an interim reply the next line is read as a status line; stage_ is
        // still Head at that point.
        statusSeen_ = false;
        // An interim reply: the real one follows.
        if (response_.status >= 100 && response_.status < 200) return true;
        return BeginBody();
    }
    if (line.front() == ' ' || line.front() == '\t') {  // a folded line goes on the one before
        if (headers.empty()) {
            Fail("Malformed reply header");
            return false;
        }
        // "X: a" followed by "   b" yields the value "a b".
        headers.back().second += ' ';
        headers.back().second += TrimHttpSpace(line);
        return true;
    }
    const size_t colon = line.find(':');
    const std::string_view name = line.substr(0, colon);
    // Blanks aren't token characters, so "Name : x" is refused as well as a line without a colon.
    if (colon == std::string_view::npos || name.empty() || !std::ranges::all_of(name, [](char c) {
            return IsTokenChar(static_cast<unsigned char>(c));
        })) {
        Fail("Malformed reply header");
        return false;
    }
    headers.emplace_back(name, TrimHttpSpace(line.substr(colon + 1)));
    return true;
}

bool HttpReplyParser::BeginBody() {
    const DeclaredLength declared = DeclaredLengthOf(response_.status, response_.headers);
    if (declared.noBody) {
        Finish();
        return false;
    }
    // Tested before the coding, so conflicting lengths that come ahead of a Transfer-Encoding fail
    // the reply even though the coding would have framed it.
    if (!declared.agree) {
        Fail(kInvalidLengthText);
        return false;
    }
    if (declared.coding) {
        // Without chunked as the last coding nothing marks the end of the body except the close.
        // Other codings aren't undone; the body keeps those bytes as received.
        framing_ = EndsChunked(*declared.coding) ? Framing::Chunked : Framing::UntilClose;
        stage_ = framing_ == Framing::Chunked ? Stage::ChunkSize : Stage::Body;
        return true;
    }
    stage_ = Stage::Body;
    // With neither coding nor length, framing_ keeps its initial UntilClose.
    if (!declared.length) return true;
    framing_ = Framing::Length;
    // A declared length over the limit fails at once, before any of the body is stored.
    if (maxBody_ > 0 && *declared.length > maxBody_) {
        tooLarge_ = true;
        Fail(HttpClient::TooLargeText(maxBody_));
        return false;
    }
    remaining_ = *declared.length;
    // Has to end here: the Body stage waits for at least one byte, and none will come for a length
    // of 0.
    if (remaining_ == 0) {
        Finish();
        return false;
    }
    return true;
}

bool HttpReplyParser::AppendBody(std::string_view bytes) {
    // Chunked and close-ended bodies have no total known beforehand, so the limit is tested before
    // each append. With a limit of 10 and 8 bytes held, 2 more fit and 3 more fail.
    if (maxBody_ > 0 && response_.body.size() + bytes.size() > maxBody_) {
        tooLarge_ = true;
        Fail(HttpClient::TooLargeText(maxBody_));
        return false;
    }
    response_.body.append(bytes);
    return true;
}

bool HttpReplyParser::ChunkSizeLine(std::string_view line) {
    // Chunk extensions after ';' are ignored: "1a;x=y" is a size of 26.
    const std::string_view digits = TrimHttpSpace(line.substr(0, line.find(';')));
    uint64_t size = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), size, 16);
    // Fifteen hex digits are 60 bits, which fit in uint64_t. "0x10" fails because reading stops at
    // the x.
    if (digits.empty() || digits.size() > 15 || ec != std::errc() ||
        end != digits.data() + digits.size()) {
        Fail("Malformed chunk");
        return false;
    }
    remaining_ = size;
    // A chunk of size 0 carries no data and marks the end of the body; trailer lines up to a blank
    // one follow.
    stage_ = size == 0 ? Stage::Trailers : Stage::ChunkData;
    return true;
}

// The partly read reply is discarded, so a failed one exposes no status, headers or body.
// tooLarge_ is set by the callers beforehand and survives this.
void HttpReplyParser::Fail(std::string text) {
    state_ = State::Failed;
    failure_ = std::move(text);
    response_ = HttpResponse{};
}

void HttpReplyParser::Finish() { state_ = State::Done; }

}  // namespace Engine
