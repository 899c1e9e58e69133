/*
 * Checks which network reach the game is told of: forced offline beats a forced reach, a forced
 * reach is returned until cleared, and with neither a force nor a check the answer is not
 * reachable. The second half feeds hand-built ifaddrs lists to classifyInterfaces, so its rules
 * can be tested whatever network the machine has. A list counts as a local network when it has an
 * entry that is up, running, not a loopback and has an address outside the link-local ranges.
 */
#include "platform/app/Reachability.h"
#include "platform/backend/desktop/InterfaceNetworkCheck.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <vector>

namespace pc {
namespace {

TEST(Reachability, ForcedOfflineWinsOverEverything) {
    Reachability reach;
    reach.forceReach(NetworkReach::ViaLocalNetwork);
    reach.forceOffline(true);
    EXPECT_TRUE(reach.offlineForced());
    EXPECT_EQ(reach.current(), NetworkReach::NotReachable);
    // Lifting it uncovers the reach forced earlier, so the two forces are kept apart.
    reach.forceOffline(false);
    EXPECT_EQ(reach.current(), NetworkReach::ViaLocalNetwork);
}

TEST(Reachability, WithoutADeviceTheInternetIsUnreachable) {
    Reachability reach;
    EXPECT_EQ(reach.current(), NetworkReach::NotReachable);
    reach.forceReach(NetworkReach::ViaCarrierData);
    EXPECT_EQ(reach.current(), NetworkReach::ViaCarrierData);
}

TEST(Reachability, ForcedAnswerIsReturnedUntilCleared) {
    Reachability reach;
    for (NetworkReach r : {NetworkReach::NotReachable, NetworkReach::ViaCarrierData, NetworkReach::ViaLocalNetwork}) {
        reach.forceReach(r);
        EXPECT_EQ(reach.current(), r) << networkReachName(r);
    }
    // The forced answer is cleared before the real check is asked, so the result below comes from
    // the check.
    reach.forceReach(std::nullopt);
    reach.setCheck(std::make_shared<InterfaceNetworkCheck>());
    // The real check: whatever this machine's network is, the answer is one a desktop can give.
    NetworkReach real = reach.current();
    EXPECT_TRUE(real == NetworkReach::NotReachable || real == NetworkReach::ViaLocalNetwork)
        << networkReachName(real);
}

// A hand-built interface list, as getifaddrs would return it.
class FakeInterfaces {
public:
    // The address is parsed just for the two IP families; with AF_UNSPEC it is not used and may be
    // null.
    void add(const char* name, unsigned flags, int family, const char* address) {
        auto& e = entries_.emplace_back();
        e.flags = flags;
        // The name starts zero-filled and its last byte is not written, so it stays terminated
        // however long the input is: at most 15 characters are kept.
        std::strncpy(e.name, name, sizeof e.name - 1);
        if (family == AF_INET) {
            e.v4.sin_family = AF_INET;
            inet_pton(AF_INET, address, &e.v4.sin_addr);
        } else if (family == AF_INET6) {
            e.v6.sin6_family = AF_INET6;
            inet_pton(AF_INET6, address, &e.v6.sin6_addr);
        }
        e.family = family;
    }
    // The result points into entries_ and nodes_, so it holds until the next add() or list(), or
    // the end of this object.
    const ifaddrs* list() {
        // Sized in full before linking: growing it inside the loop could move the nodes and leave
        // ifa_next pointing at freed memory.
        nodes_.assign(entries_.size(), ifaddrs{});
        for (size_t i = 0; i < entries_.size(); ++i) {
            Entry& e = entries_[i];
            nodes_[i].ifa_name = e.name;
            nodes_[i].ifa_flags = e.flags;
            nodes_[i].ifa_addr = e.family == AF_INET    ? reinterpret_cast<sockaddr*>(&e.v4)
                                 : e.family == AF_INET6 ? reinterpret_cast<sockaddr*>(&e.v6)
                                                        : nullptr;
            nodes_[i].ifa_next = i + 1 < entries_.size() ? &nodes_[i + 1] : nullptr;
        }
        return nodes_.empty() ? nullptr : &nodes_[0];
    }

private:
    struct Entry {
        char name[16] = {};
        unsigned flags = 0;
        int family = AF_UNSPEC;
        sockaddr_in v4{};
        sockaddr_in6 v6{};
    };
    std::vector<Entry> entries_;
    std::vector<ifaddrs> nodes_;
};

TEST(Reachability, InterfacesAreClassifiedByStateAndAddress) {
    const unsigned live = IFF_UP | IFF_RUNNING;
    struct Case {
        const char* name;
        unsigned flags;
        int family;
        const char* address;
        NetworkReach expected;
    };
    const Case cases[] = {
        {"private IPv4", live, AF_INET, "192.168.1.20", NetworkReach::ViaLocalNetwork},
        {"global IPv6", live, AF_INET6, "2001:db8::5", NetworkReach::ViaLocalNetwork},
        {"IPv4 just outside link-local", live, AF_INET, "169.253.255.255", NetworkReach::ViaLocalNetwork},
        {"IPv6 just outside link-local", live, AF_INET6, "fec0::1", NetworkReach::ViaLocalNetwork},
        {"loopback", live | IFF_LOOPBACK, AF_INET, "127.0.0.1", NetworkReach::NotReachable},
        {"down", IFF_RUNNING, AF_INET, "192.168.1.20", NetworkReach::NotReachable},
        {"up but not running", IFF_UP, AF_INET, "192.168.1.20", NetworkReach::NotReachable},
        {"IPv4 link-local", live, AF_INET, "169.254.10.1", NetworkReach::NotReachable},
        {"IPv6 link-local", live, AF_INET6, "fe80::1", NetworkReach::NotReachable},
        {"IPv6 link-local upper end", live, AF_INET6, "febf::1", NetworkReach::NotReachable},
        {"no address", live, AF_UNSPEC, nullptr, NetworkReach::NotReachable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeInterfaces alone;
        alone.add("eth0", c.flags, c.family, c.address);
        EXPECT_EQ(classifyInterfaces(alone.list()), c.expected);

        // Behind a loopback and an address-less entry, as real lists start.
        FakeInterfaces mixed;
        // Neither of these two entries may decide the result: the walk has to go past them to the
        // third.
        mixed.add("lo", live | IFF_LOOPBACK, AF_INET6, "::1");
        mixed.add("eth0", live, AF_UNSPEC, nullptr);
        mixed.add("wlan0", c.flags, c.family, c.address);
        EXPECT_EQ(classifyInterfaces(mixed.list()), c.expected);
    }
    EXPECT_EQ(classifyInterfaces(nullptr), NetworkReach::NotReachable);
}

} // namespace
} // namespace pc
