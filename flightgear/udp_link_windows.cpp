// The UDP link on Winsock.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <stdexcept>
#include <vector>

#include "udp_link.h"

namespace flightgear {

struct UdpLink::Socket {
    SOCKET fd = INVALID_SOCKET;
    sockaddr_in peer{};
    bool started = false;
    ~Socket() {
        if (fd != INVALID_SOCKET) closesocket(fd);
        if (started) WSACleanup();
    }
};

namespace {

std::string last_error() { return "Winsock error " + std::to_string(WSAGetLastError()); }

in_addr resolve(const std::string& peer) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(peer.c_str(), nullptr, &hints, &found) != 0 || !found)
        throw std::runtime_error("cannot find the peer '" + peer + "': " + last_error());
    in_addr address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
    freeaddrinfo(found);
    return address;
}

}  // namespace

UdpLink::UdpLink(const std::string& peer, uint16_t port_in, uint16_t port_out) : socket_(std::make_unique<Socket>()) {
    WSADATA data;
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0) throw std::runtime_error("cannot start Winsock");
    socket_->started = true;
    socket_->peer.sin_family = AF_INET;
    socket_->peer.sin_addr = resolve(peer);
    socket_->peer.sin_port = htons(port_out);
    socket_->fd = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    if (socket_->fd == INVALID_SOCKET) throw std::runtime_error("cannot open a UDP socket: " + last_error());
    u_long non_blocking = 1;
    ioctlsocket(socket_->fd, FIONBIO, &non_blocking);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    const bool loopback = (ntohl(socket_->peer.sin_addr.s_addr) >> 24) == 127;
    local.sin_addr.s_addr = htonl(loopback ? INADDR_LOOPBACK : INADDR_ANY);
    local.sin_port = htons(port_in);
    if (bind(socket_->fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
        throw std::runtime_error("cannot listen on UDP port " + std::to_string(port_in) + ": " + last_error());
    int size = sizeof local;
    getsockname(socket_->fd, reinterpret_cast<sockaddr*>(&local), &size);
    port_in_ = ntohs(local.sin_port);
}

UdpLink::~UdpLink() = default;

std::optional<std::string> UdpLink::receive(std::size_t limit) {
    std::vector<char> buffer(limit + 1);
    for (;;) {
        sockaddr_in from{};
        int size = sizeof from;
        int n = recvfrom(socket_->fd, buffer.data(), int(buffer.size()), 0, reinterpret_cast<sockaddr*>(&from), &size);
        if (n == SOCKET_ERROR) {
            // A datagram longer than the buffer: kept as long as the buffer, which the reader refuses.
            if (WSAGetLastError() == WSAEMSGSIZE) n = int(buffer.size());
            else if (WSAGetLastError() == WSAECONNRESET) continue;  // a send refused earlier: nothing to read
            else return std::nullopt;
        }
        if (from.sin_family != AF_INET || from.sin_addr.s_addr != socket_->peer.sin_addr.s_addr) {
            ++foreign_;
            continue;
        }
        return std::string(buffer.data(), std::size_t(n));
    }
}

void UdpLink::send(const std::string& datagram) {
    sendto(socket_->fd, datagram.data(), int(datagram.size()), 0, reinterpret_cast<const sockaddr*>(&socket_->peer),
           sizeof socket_->peer);
}

}  // namespace flightgear
