// The UDP link on POSIX sockets.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "udp_link.h"

namespace flightgear {

struct UdpLink::Socket {
    int fd = -1;
    sockaddr_in peer{};
    ~Socket() {
        if (fd >= 0) close(fd);
    }
};

namespace {

in_addr resolve(const std::string& peer) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (int error = getaddrinfo(peer.c_str(), nullptr, &hints, &found); error != 0 || !found)
        throw std::runtime_error("cannot find the peer '" + peer + "': " + gai_strerror(error));
    in_addr address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
    freeaddrinfo(found);
    return address;
}

}  // namespace

UdpLink::UdpLink(const std::string& peer, uint16_t port_in, uint16_t port_out) : socket_(std::make_unique<Socket>()) {
    socket_->peer.sin_family = AF_INET;
    socket_->peer.sin_addr = resolve(peer);
    socket_->peer.sin_port = htons(port_out);
    socket_->fd = socket(AF_INET, SOCK_DGRAM, 0);
    if (socket_->fd < 0) throw std::runtime_error(std::string("cannot open a UDP socket: ") + std::strerror(errno));
    fcntl(socket_->fd, F_SETFL, fcntl(socket_->fd, F_GETFL) | O_NONBLOCK);
    fcntl(socket_->fd, F_SETFD, FD_CLOEXEC);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    const bool loopback = (ntohl(socket_->peer.sin_addr.s_addr) >> 24) == 127;
    local.sin_addr.s_addr = htonl(loopback ? INADDR_LOOPBACK : INADDR_ANY);
    local.sin_port = htons(port_in);
    if (bind(socket_->fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
        throw std::runtime_error("cannot listen on UDP port " + std::to_string(port_in) + ": " + std::strerror(errno));
    socklen_t size = sizeof local;
    getsockname(socket_->fd, reinterpret_cast<sockaddr*>(&local), &size);
    port_in_ = ntohs(local.sin_port);
}

UdpLink::~UdpLink() = default;

std::optional<std::string> UdpLink::receive(std::size_t limit) {
    std::vector<char> buffer(limit + 1);
    for (;;) {
        sockaddr_in from{};
        socklen_t size = sizeof from;
        ssize_t n = recvfrom(socket_->fd, buffer.data(), buffer.size(), MSG_TRUNC, reinterpret_cast<sockaddr*>(&from), &size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;  // nothing waiting (or a refused send reported back: nothing to read)
        }
        if (from.sin_family != AF_INET || from.sin_addr.s_addr != socket_->peer.sin_addr.s_addr) {
            ++foreign_;
            continue;
        }
        // MSG_TRUNC gives the datagram's real length: one too long comes back too long.
        return std::string(buffer.data(), std::min<std::size_t>(std::size_t(n), buffer.size()));
    }
}

void UdpLink::send(const std::string& datagram) {
    // A peer not listening yet is no fault: the next frame sends again.
    sendto(socket_->fd, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&socket_->peer),
           sizeof socket_->peer);
}

}  // namespace flightgear
