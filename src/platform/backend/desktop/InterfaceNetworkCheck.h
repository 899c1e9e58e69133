#pragma once
// The desktop's network check: looks at the machine's network interfaces (one getifaddrs call).
#include "platform/app/NetworkCheck.h"

struct ifaddrs;

namespace pc {

// ViaLocalNetwork if some interface in the list is up, running, not loopback and has an IPv4 or
// IPv6 address that is not link-local (169.254.0.0/16, fe80::/10); NotReachable otherwise.
NetworkReach classifyInterfaces(const ifaddrs* list);

class InterfaceNetworkCheck : public NetworkCheck {
public:
    NetworkReach reach() const override;
};

} // namespace pc
