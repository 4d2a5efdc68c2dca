/*
 * Checks the HTTP reply parser on literal byte strings, then how plain http URLs are split into
 * their parts. The table cases go through Read, which makes a fresh parser for each pass, so
 * nothing carries over from one case to the next. Each reply is read whole and held against the
 * table, then read again in small pieces and held against the whole reading. Separate tests cover
 * what the table has no column for: the headers kept, the wording of limit failures, a connection
 * left open and an oversized header.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/net/HttpReplyParser.h"
#include "engine/net/PlainHttpTransfer.h"

namespace Engine {
namespace {

using State = HttpReplyParser::State;

struct Outcome {
    State state = State::More;
    long status = 0;
    std::string body;
    std::string failure;
    // Compares the failure text too, so a reply cut into pieces must fail with the same message as
    // the whole one.
    bool operator==(const Outcome&) const = default;
};

// Feeds `bytes` in pieces of `piece` bytes (0: whole), then the end of the connection.
Outcome Read(const std::string& bytes, size_t piece, size_t limit = 0, bool close = true) {
    // A limit of 0 means no limit, which is what most of the table runs with.
    HttpReplyParser parser(limit);
    // One more than the size keeps the step above zero even for empty input, and makes the loop
    // below run once for anything else.
    if (piece == 0) piece = bytes.size() + 1;
    // Feeding goes on after the parser has finished: with "hello-extra" in single bytes, six more
    // arrive after Done and must change nothing. Empty input skips the loop, so End alone decides
    // its outcome.
    for (size_t at = 0; at < bytes.size(); at += piece)
        parser.Feed(std::string_view(bytes).substr(at, piece));
    // A body without a length is complete only here, while a reply cut short turns from More into
    // Failed.
    if (close) parser.End();
    return {parser.state(), parser.response().status, parser.response().body, parser.failure()};
}

// The defaults serve the failing cases: a failed reply must show status 0 and no body, even if
// "200" and "abc" had already arrived.
struct Case {
    const char* name;
    std::string bytes;
    State state;
    long status = 0;
    std::string body = "";
    // Counts body bytes and is inclusive: with 3, "abc" passes and "abcd" fails. Chunks are added
    // up, so 2 + 2 fails as well.
    size_t limit = 0;
};

const std::vector<Case>& Cases() {
    // Chunk sizes are hexadecimal: "3" and "A" give 3 + 10 = 13 body bytes. The size of a 1 and
    // sixteen zeros is 2^64, one more than 64 bits can hold.
    static const std::vector<Case> cases = {
        {"length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello-extra", State::Done, 200,
         "hello"},
        {"chunks with extensions and trailers",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n3;x=y\r\nabc\r\nA\r\n"
         "0123456789\r\n0\r\nX-Trailer: 1\r\n\r\n",
         State::Done, 200, "abc0123456789"},
        {"until the connection ends", "HTTP/1.0 200 OK\nServer: old\n\nall of it", State::Done, 200,
         "all of it"},
        {"interim replies first",
         "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 103 Early\r\nLink: x\r\n\r\n"
         "HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\ngone",
         State::Done, 404, "gone"},
        {"no content", "HTTP/1.1 204 No Content\r\n\r\n", State::Done, 204},
        // these never carry a body, whatever their length says
        {"no content with a length", "HTTP/1.1 204 No Content\r\nContent-Length: 5\r\n\r\n",
         State::Done, 204},
        {"not modified with a length", "HTTP/1.1 304 Not Modified\r\nContent-Length: 10\r\n\r\n",
         State::Done, 304},
        {"chunks win over a length",
         "HTTP/1.1 200 OK\r\nContent-Length: 99\r\nTransfer-Encoding: "
         "chunked\r\n\r\n1\r\nz\r\n0\r\n\r\n",
         State::Done, 200, "z"},
        {"equal lengths in a list", "HTTP/1.1 200 OK\r\nContent-Length: 2, 2\r\n\r\nok",
         State::Done, 200, "ok"},
        {"body at its limit", "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabc", State::Done, 200,
         "abc", 3},
        {"length past the limit", "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nabcd", State::Failed,
         0, "", 3},
        {"chunks past the limit",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nab\r\n2\r\ncd\r\n0\r\n\r\n",
         State::Failed, 0, "", 3},
        {"until close past the limit", "HTTP/1.1 200 OK\r\n\r\nabcd", State::Failed, 0, "", 3},
        {"cut inside the body", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc", State::Failed},
        {"cut inside the chunks", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nab",
         State::Failed},
        {"cut inside the header", "HTTP/1.1 200 OK\r\nContent-Le", State::Failed},
        {"nothing at all", "", State::Failed},
        {"not http", "hello there\r\n\r\n", State::Failed},
        {"a status of two digits", "HTTP/1.1 20 OK\r\n\r\n", State::Failed},
        {"a header without a colon", "HTTP/1.1 200 OK\r\nbroken\r\n\r\n", State::Failed},
        {"a space before the colon", "HTTP/1.1 200 OK\r\nX-A : 1\r\n\r\n", State::Failed},
        {"lengths that differ",
         "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\nab", State::Failed},
        {"unequal lengths in a list", "HTTP/1.1 200 OK\r\nContent-Length: 2, 3\r\n\r\nabc",
         State::Failed},
        {"a negative length", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", State::Failed},
        {"a chunk size that is not hex",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", State::Failed},
        {"a chunk size past 64 bits",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10000000000000000\r\n",
         State::Failed},
        {"a chunk without its line end",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nab\r\n0\r\n\r\n",
         State::Failed},
    };
    return cases;
}

// However the bytes are cut as they arrive, the reply reads the same.
TEST(HttpReplyParser, ReadsEveryReplyTheSameWhateverItsPieces) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const Outcome whole = Read(c.bytes, 0, c.limit);
        EXPECT_EQ(whole.state, c.state);
        EXPECT_EQ(whole.status, c.status);
        EXPECT_EQ(whole.body, c.body);
        EXPECT_EQ(whole.failure.empty(), c.state != State::Failed) << whole.failure;
        // Single bytes put a cut at every position, including between \r and \n; the other sizes
        // move the cuts around.
        for (const size_t piece : {1u, 2u, 3u, 7u}) EXPECT_EQ(Read(c.bytes, piece, c.limit), whole);
    }
}

TEST(HttpReplyParser, KeepsTheLastBlocksHeadersAndNamesALimitFailure) {
    HttpReplyParser parser(0);
    parser.Feed("HTTP/1.1 100 Continue\r\nX-Early: 1\r\n\r\nHTTP/1.1 200 OK\r\nDate:  Sun \r\n");
    // The header block spans two Feed calls, and the line starting with a space continues X-Long.
    // With a length of 0 the blank line completes the reply, without End.
    EXPECT_EQ(parser.Feed("X-Long: a\r\n b\r\nContent-Length: 0\r\n\r\n"), State::Done);
    const auto& headers = parser.response().headers;
    // Must stop the test on a mismatch, as the entries are indexed below. X-Early is not among the
    // three because it came with the interim reply.
    ASSERT_EQ(headers.size(), 3u);
    EXPECT_EQ(headers[0], (std::pair<std::string, std::string>{"Date", "Sun"}));
    EXPECT_EQ(headers[1], (std::pair<std::string, std::string>{"X-Long", "a b"}));

    HttpReplyParser limited(3);
    // Fails on the fourth byte without waiting for End, and the three bytes that would have fitted
    // are not handed out either.
    limited.Feed("HTTP/1.1 200 OK\r\n\r\nabcd");
    EXPECT_TRUE(limited.tooLarge());
    EXPECT_EQ(limited.failure(), "Reply larger than 3 bytes");
    EXPECT_EQ(limited.response().body, "");
}

TEST(HttpReplyParser, ABodyThatNeedsMoreWaitsAndAHugeHeaderFails) {
    EXPECT_EQ(Read("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nab", 0, 0, false).state,
              State::More);
    // A kept-alive connection sends nothing after a reply that has no body.
    EXPECT_EQ(Read("HTTP/1.1 304 Not Modified\r\nContent-Length: 4\r\n\r\n", 0, 0, false).state,
              State::Done);
    HttpReplyParser parser(0);
    parser.Feed("HTTP/1.1 200 OK\r\nX-Big: ");
    // The filler alone is as long as the limit, so with the 24 bytes already fed the header
    // exceeds it. No line end ever comes, so the check cannot wait for one.
    const std::string filler(HttpReplyParser::kMaxHeaderBytes, 'x');
    EXPECT_EQ(parser.Feed(filler), State::Failed);
    EXPECT_EQ(parser.failure(), "Reply header too large");
}

TEST(PlainUrl, TakesTheSimpleFormAndLeavesTheRestToTheLibrary) {
    // An empty host marks a URL that Parse must decline; the remaining fields are then not looked
    // at.
    struct UrlCase {
        const char* url;
        std::optional<std::string> host;
        int port = 0;
        // Without a port in the URL, 80 goes into port but not into hostHeader. An IPv6 host loses
        // its brackets in host and keeps them in hostHeader. The target keeps the query, drops the
        // fragment and gains a leading "/" if the path is missing.
        std::string hostHeader = "", target = "";
    } cases[] = {
        {"http://127.0.0.1:8080/a/b?c=1#frag", "127.0.0.1", 8080, "127.0.0.1:8080", "/a/b?c=1"},
        {"http://example.test", "example.test", 80, "example.test", "/"},
        {"http://h?x=1", "h", 80, "h", "/?x=1"},
        {"http://[::1]:9/", "::1", 9, "[::1]:9", "/"},
        {"https://example.test/", std::nullopt},
        {"HTTP://example.test/", std::nullopt},
        {"http://user:pw@example.test/", std::nullopt},
        {"http://example.test:/", std::nullopt},
        {"http://example.test:0/", std::nullopt},
        {"http://example.test:65536/", std::nullopt},
        {"http://example.test:80x/", std::nullopt},
        {"http://exa%6dple.test/", std::nullopt},
        {"http:///path", std::nullopt},
        {"http://[::1/", std::nullopt},
        {"http://h/a b", std::nullopt},
        {"http://h/\xc3\xa9", std::nullopt},
        {"not a url", std::nullopt},
    };
    for (const UrlCase& c : cases) {
        SCOPED_TRACE(c.url);
        const std::optional<PlainUrl> url = PlainUrl::Parse(c.url);
        ASSERT_EQ(url.has_value(), c.host.has_value());
        // Past this line both sides hold a value, so c.host can be dereferenced.
        if (!url) continue;
        EXPECT_EQ(url->host, *c.host);
        EXPECT_EQ(url->port, c.port);
        EXPECT_EQ(url->hostHeader, c.hostHeader);
        EXPECT_EQ(url->target, c.target);
    }
}

}  // namespace
}  // namespace Engine
