/*
 * Judges from the interface list alone whether a network is there; no packet is sent. reach
 * fetches the list, classifyInterfaces stops at the first usable address, and reach then frees the
 * list.
 */
#include "platform/backend/desktop/InterfaceNetworkCheck.h"

#include "platform/core/Log.h"

#include <cerrno>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace pc {
namespace {

bool routableAddress(const sockaddr* address) {
    if (!address) return false;
    if (address->sa_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
        const uint32_t host = ntohl(v4->sin_addr.s_addr);
        return (host >> 16) != 0xA9FE; // 169.254.0.0/16
    }
    if (address->sa_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
        const uint8_t* b = v6->sin6_addr.s6_addr;
        // The mask keeps the top two bits of the second byte, so fe80 through febf match (0xBF &
        // 0xC0 is 0x80) and fec0 does not.
        return !(b[0] == 0xFE && (b[1] & 0xC0) == 0x80); // fe80::/10
    }
    return false; // link-layer and other families carry no internet address
}

} // namespace

NetworkReach classifyInterfaces(const ifaddrs* list) {
    for (const ifaddrs* i = list; i; i = i->ifa_next) {
        const unsigned flags = i->ifa_flags;
        if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) continue;
        if (routableAddress(i->ifa_addr)) return NetworkReach::ViaLocalNetwork;
    }
    return NetworkReach::NotReachable;
}

NetworkReach InterfaceNetworkCheck::reach() const {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) {
        Log::error(std::string("network: cannot list the network interfaces: ") + std::strerror(errno));
        return NetworkReach::NotReachable;
    }
    const NetworkReach reach = classifyInterfaces(list);
    ::freeifaddrs(list);
    return reach;
}

} // namespace pc
