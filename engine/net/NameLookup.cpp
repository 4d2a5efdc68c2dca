#include "engine/net/NameLookup.h"

#include <fcntl.h>
#include <netdb.h>
#include <unistd.h>

#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

namespace Engine {

struct NameLookup::Shared {
    std::mutex mutex;
    bool done = false;
    std::vector<Address> found;
    int wake[2] = {-1, -1};  // the thread writes a byte to wake[1] when it is done

    ~Shared() {
        for (const int fd : wake)
            if (fd >= 0) ::close(fd);
    }
};

namespace {

// The addresses of `host` for `port`; with AI_NUMERICHOST in `flags`, only an address written
// out is taken, and no resolver is asked.
std::vector<NameLookup::Address> Resolve(const std::string& host, int port, int flags = 0) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = flags | AI_NUMERICSERV;
    addrinfo* list = nullptr;
    std::vector<NameLookup::Address> found;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &list) != 0) return found;
    for (const addrinfo* a = list; a; a = a->ai_next) {
        if (a->ai_addrlen > sizeof(sockaddr_storage)) continue;
        NameLookup::Address address;
        std::memcpy(&address.storage, a->ai_addr, a->ai_addrlen);
        address.length = a->ai_addrlen;
        found.push_back(address);
    }
    ::freeaddrinfo(list);
    return found;
}

}  // namespace

NameLookup::NameLookup(const std::string& host, int port) {
    // A numeric address needs no resolver and no thread.
    if (addresses_ = Resolve(host, port, AI_NUMERICHOST); !addresses_.empty()) {
        done_ = true;
        return;
    }
    auto shared = std::make_shared<Shared>();
    if (::pipe2(shared->wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        done_ = true;
        return;
    }
    try {
        std::thread([shared, host, port] {
            std::vector<Address> found = Resolve(host, port);
            const std::lock_guard lock(shared->mutex);
            shared->found = std::move(found);
            shared->done = true;
            [[maybe_unused]] const ssize_t n = ::write(shared->wake[1], "x", 1);
        }).detach();
    } catch (const std::system_error&) {
        done_ = true;  // no thread to look it up: as a name not found
        return;
    }
    shared_ = std::move(shared);
}

NameLookup::~NameLookup() = default;

bool NameLookup::done() {
    if (done_) return true;
    const std::lock_guard lock(shared_->mutex);
    if (!shared_->done) return false;
    addresses_ = std::move(shared_->found);
    done_ = true;
    return true;
}

int NameLookup::waitDescriptor() const { return done_ || !shared_ ? -1 : shared_->wake[0]; }

}  // namespace Engine
