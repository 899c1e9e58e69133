#pragma once
// Whether the internet can plausibly be reached, judged from the machine's network interfaces.
//
// current() looks at the interfaces afresh on every call (one getifaddrs call, no caching): it
// is asked rarely, e.g. before showing something that needs the network, so a stale answer would
// cost more than the look-up. A desktop cannot tell carrier data from a local network, so the
// real check never answers ViaCarrierData; only forceReach() can.
#include <optional>

struct ifaddrs;

namespace pc {

enum class NetworkReach { NotReachable, ViaCarrierData, ViaLocalNetwork };

const char* networkReachName(NetworkReach reach);

// ViaLocalNetwork if some interface in the list is up, running, not loopback and has an IPv4 or
// IPv6 address that is not link-local (169.254.0.0/16, fe80::/10); NotReachable otherwise.
NetworkReach classifyInterfaces(const ifaddrs* list);

class Reachability {
public:
    // Order of precedence: forced offline, then a forced answer, then the interfaces.
    NetworkReach current() const;
    // The player or the command line turned the network off: always NotReachable.
    void forceOffline(bool offline) { offline_ = offline; }
    bool offlineForced() const { return offline_; }
    // For tests and automatic play: a fixed answer, or std::nullopt to look at the interfaces again.
    void forceReach(std::optional<NetworkReach> reach) { forced_ = reach; }

private:
    bool offline_ = false;
    std::optional<NetworkReach> forced_;
};

} // namespace pc
