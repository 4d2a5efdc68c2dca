#pragma once
// The addresses of a host name, looked up on a thread of its own so the frame loop never waits on
// the resolver. A numeric address is taken at once. The lookup outlives its owner if need be: the
// thread finishes into state of its own and lets it go.
#include <sys/socket.h>

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class NameLookup {
  public:
    struct Address {
        sockaddr_storage storage{};
        socklen_t length = 0;
        // The address as the socket calls take it.
        const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&storage); }
    };

    // Starts looking up `host` (a name, a dotted IPv4 or a bare IPv6 address) for `port`.
    NameLookup(const std::string& host, int port);
    ~NameLookup();
    NameLookup(const NameLookup&) = delete;
    NameLookup& operator=(const NameLookup&) = delete;

    // True once the lookup has ended, with or without addresses.
    bool done();
    // The addresses found, in the resolver's order; empty when the name was not found.
    const std::vector<Address>& addresses() const { return addresses_; }
    // A descriptor that becomes readable when the lookup ends (-1 once it has).
    int waitDescriptor() const;

  private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    std::vector<Address> addresses_;
    bool done_ = false;
};

}  // namespace Engine
