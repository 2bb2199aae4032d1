// The UDP link to one peer: datagrams in on a local port, out to the peer's port. Only the
// configured peer's address is heard; datagrams from anywhere else are counted and dropped.
// Never blocks: receive() returns at once when nothing is waiting.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace flightgear {

class UdpLink {
public:
    // Listens on `port_in` and sends to `peer`:`port_out`. `peer` is an IPv4 address or a host name
    // (resolved once, here). A loopback peer is listened for on the loopback interface only.
    // Throws std::runtime_error naming the port or the peer when the link cannot be made.
    UdpLink(const std::string& peer, uint16_t port_in, uint16_t port_out);
    ~UdpLink();
    UdpLink(const UdpLink&) = delete;
    UdpLink& operator=(const UdpLink&) = delete;

    // The next datagram from the peer (at most `limit` bytes are kept; a longer one comes back
    // longer than `limit` so that the reader refuses it), or none when nothing is waiting.
    std::optional<std::string> receive(std::size_t limit);
    void send(const std::string& datagram);

    uint64_t foreign() const { return foreign_; }  // datagrams from other addresses, dropped
    uint16_t port_in() const { return port_in_; }   // the bound port (the one chosen when 0 was asked)

private:
    struct Socket;
    std::unique_ptr<Socket> socket_;
    uint16_t port_in_ = 0;
    uint64_t foreign_ = 0;
};

}  // namespace flightgear
