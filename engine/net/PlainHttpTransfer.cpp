/*
 * Carries one GET over a non-blocking socket, from parsing the URL to a finished reply. The
 * constructor starts the name lookup and builds the whole request; after that the owner calls Step
 * repeatedly, and each call goes through as many stages as it can without waiting. Between calls,
 * waitFor names the descriptor and event that the current stage depends on. Received bytes go to
 * parser_, which decides when the reply is over. Both success and failure close the socket and
 * leave the stage at Ended.
 */
#include "engine/net/PlainHttpTransfer.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>

#include "engine/net/HttpText.h"

namespace Engine {

namespace {

// '@' isn't included, so a URL with a user name before the host is not accepted.
bool IsNameChar(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == '_'; }

bool IsAddress6Char(unsigned char c) { return std::isxdigit(c) || c == ':' || c == '.'; }

std::string ErrorText(int error) { return std::strerror(error); }

}  // namespace

std::optional<PlainUrl> PlainUrl::Parse(std::string_view url) {
    constexpr std::string_view kScheme = "http://";
    if (!url.starts_with(kScheme)) return std::nullopt;
    url.remove_prefix(kScheme.size());
    // A URL may have no path at all; find_first_of then gives npos, and the min turns that into
    // the end of the text.
    const size_t authorityEnd = std::min(url.find_first_of("/?#"), url.size());
    std::string_view authority = url.substr(0, authorityEnd);
    std::string_view rest = url.substr(authorityEnd);

    PlainUrl parsed;
    std::string_view host;
    if (authority.starts_with('[')) {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        // The lookup takes the address without its brackets, while the Host header needs them.
        host = authority.substr(1, close - 1);
        if (host.empty() || !std::ranges::all_of(host, [](char c) {
                return IsAddress6Char(static_cast<unsigned char>(c));
            }))
            return std::nullopt;
        authority.remove_prefix(close + 1);
        parsed.hostHeader = "[" + std::string(host) + "]";
    } else {
        host = authority.substr(0, authority.find(':'));
        if (host.empty() || !std::ranges::all_of(host, [](char c) {
                return IsNameChar(static_cast<unsigned char>(c));
            }))
            return std::nullopt;
        authority.remove_prefix(host.size());
        parsed.hostHeader = host;
    }
    // What is left after the host must be a port: ":8080" passes, while a bare ":" or text after
    // the bracket is refused.
    if (!authority.empty()) {  // ":port", nothing else
        const std::string_view digits = authority.substr(1);
        int port = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
        // from_chars accepts a minus sign for an int, so the lower bound is what rejects ":-1".
        if (authority.front() != ':' || digits.empty() || digits.size() > 5 || ec != std::errc() ||
            end != digits.data() + digits.size() || port < 1 || port > 65535)
            return std::nullopt;
        parsed.port = port;
    }
    // The default port is left out: port 80 gives "example.com", port 8080 gives
    // "example.com:8080".
    if (parsed.port != 80) parsed.hostHeader += ":" + std::to_string(parsed.port);
    parsed.host = host;

    rest = rest.substr(0, rest.find('#'));  // a fragment is not sent
    // A blank or line break in the target would break up the request line, so these are refused
    // along with other control and non-ASCII characters.
    if (!std::ranges::all_of(rest, [](char c) { return c > ' ' && c < 0x7f; })) return std::nullopt;
    // An empty rest becomes "/", and "?q=1" becomes "/?q=1".
    parsed.target = rest.starts_with('/') ? std::string(rest) : "/" + std::string(rest);
    return parsed;
}

// lookup_ is built from url_, so url_ must stay declared before it in the class. A Host or Accept
// header from the caller replaces the default one instead of being sent twice.
PlainHttpTransfer::PlainHttpTransfer(PlainUrl url, const Headers& headers, size_t maxBodyBytes)
    : url_(std::move(url)), lookup_(url_.host, url_.port), parser_(maxBodyBytes) {
    const auto given = [&](std::string_view name) {
        return std::ranges::any_of(
            headers, [&](const auto& h) { return SameWordIgnoringCase(h.first, name); });
    };
    request_ = "GET " + url_.target + " HTTP/1.1\r\n";
    if (!given("Host")) request_ += "Host: " + url_.hostHeader + "\r\n";
    if (!given("Accept")) request_ += "Accept: */*\r\n";
    for (const auto& [name, value] : headers) request_ += name + ": " + value + "\r\n";
    request_ += "\r\n";
}

PlainHttpTransfer::~PlainHttpTransfer() { CloseSocket(); }

// The stages are tested in order with separate ifs, so one that completes falls through to the
// next within the same call. Returns true once the transfer has ended, either way.
bool PlainHttpTransfer::Step() {
    if (stage_ == Stage::Resolving) {
        if (!lookup_.done()) return false;
        if (lookup_.addresses().empty()) {
            Fail("Could not resolve host: " + url_.host);
            return true;
        }
        ConnectNext();
    }
    // A false result means either still connecting or out of addresses; ended() tells the two
    // apart.
    if (stage_ == Stage::Connecting && !ConnectDone()) return ended();
    if (stage_ == Stage::Sending) Send();
    if (stage_ == Stage::Receiving) Receive();
    return ended();
}

std::pair<int, short> PlainHttpTransfer::waitFor() const {
    switch (stage_) {
        case Stage::Resolving:
            return {lookup_.waitDescriptor(), POLLIN};
        case Stage::Connecting:
        case Stage::Sending:
            return {socket_, POLLOUT};
        case Stage::Receiving:
            return {socket_, POLLIN};
        case Stage::Ended:
            break;
    }
    return {-1, 0};
}

// Tries the addresses in turn, from the next untried one, until one connects or is connecting.
void PlainHttpTransfer::ConnectNext() {
    const auto& addresses = lookup_.addresses();
    while (nextAddress_ < addresses.size()) {
        // The index moves on before the attempt, so a later call from ConnectDone starts with the
        // next address and never repeats a failed one.
        const NameLookup::Address& address = addresses[nextAddress_++];
        socket_ =
            ::socket(address.storage.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (socket_ < 0) {
            connectError_ = ErrorText(errno);
            continue;
        }
        const int one = 1;
        ::setsockopt(socket_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        if (::connect(socket_, address.get(), address.length) == 0) {
            stage_ = Stage::Sending;
            return;
        }
        // The usual result for a non-blocking socket: the handshake goes on and ConnectDone picks
        // up its outcome.
        if (errno == EINPROGRESS) {
            stage_ = Stage::Connecting;
            return;
        }
        // errno is read before the close, which could overwrite it.
        connectError_ = ErrorText(errno);
        CloseSocket();
    }
    // With several addresses tried, the text gives the error of the last one.
    Fail("Failed to connect to " + url_.host + " port " + std::to_string(url_.port) + ": " +
         connectError_);
}

// True once the connection is up; a refused one moves on to the next address.
bool PlainHttpTransfer::ConnectDone() {
    pollfd p{socket_, POLLOUT, 0};
    // The zero timeout makes this a mere query; nothing to report yet means trying again in the
    // next Step.
    if (::poll(&p, 1, 0) <= 0) return false;
    int error = 0;
    socklen_t length = sizeof error;
    // A socket becomes writable when the connection fails too, so SO_ERROR is needed to tell
    // success from refusal.
    if (::getsockopt(socket_, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
    if (error == 0) {
        stage_ = Stage::Sending;
        return true;
    }
    connectError_ = ErrorText(error);
    CloseSocket();
    ConnectNext();
    // The next address may connect immediately, fail, or still be in progress; only the first lets
    // Step go on to sending.
    return stage_ == Stage::Sending;
}

void PlainHttpTransfer::Send() {
    while (sent_ < request_.size()) {
        // sent_ persists between Steps, so a partial send resumes where it stopped. MSG_NOSIGNAL
        // turns a closed peer into an error return instead of a SIGPIPE.
        const ssize_t n =
            ::send(socket_, request_.data() + sent_, request_.size() - sent_, MSG_NOSIGNAL);
        if (n > 0) {
            sent_ += static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return;
        } else {
            Fail("Send failure: " + ErrorText(errno));
            return;
        }
    }
    stage_ = Stage::Receiving;
}

void PlainHttpTransfer::Receive() {
    char buffer[16384];
    // Reads until the socket has no more for now or the reply ends, so one Step takes in
    // everything that has arrived.
    while (true) {
        const ssize_t n = ::recv(socket_, buffer, sizeof buffer, 0);
        HttpReplyParser::State state;
        if (n > 0) {
            state = parser_.Feed(std::string_view(buffer, static_cast<size_t>(n)));
        } else if (n == 0) {
            // End gives Done or Failed, never More, so the loop doesn't read again after the peer
            // has closed.
            state = parser_.End();
        } else if (errno == EINTR) {
            continue;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            return;
        } else {
            Fail("Receive failure: " + ErrorText(errno));
            return;
        }
        if (state == HttpReplyParser::State::Failed) {
            Fail(parser_.failure());
            return;
        }
        if (state == HttpReplyParser::State::Done) {
            // The connection serves one request and isn't kept for another.
            CloseSocket();
            stage_ = Stage::Ended;
            return;
        }
    }
}

void PlainHttpTransfer::Fail(std::string text) {
    CloseSocket();
    // An empty reason gets a general text, so a failed transfer has a non-empty failure_.
    failure_ = text.empty() ? "Transfer failed" : std::move(text);
    stage_ = Stage::Ended;
}

void PlainHttpTransfer::CloseSocket() {
    if (socket_ >= 0) ::close(socket_);
    // Resetting to -1 lets the destructor call this again after the transfer has ended without
    // closing a descriptor number that has since been reused.
    socket_ = -1;
}

}  // namespace Engine
