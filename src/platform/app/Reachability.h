#pragma once
// Internet reachability as the game sees it: the device's network check (NetworkCheck.h), unless
// the command line or a test forced an answer. Without a check the internet is unreachable. A
// desktop cannot tell carrier data from a local network, so only forceReach() answers
// ViaCarrierData there.
#include <memory>
#include <optional>

#include "platform/app/NetworkCheck.h"

namespace pc {

const char* networkReachName(NetworkReach reach);

class Reachability {
public:
    // Order of precedence: forced offline, then a forced answer, then the device.
    NetworkReach current() const;
    void setCheck(std::shared_ptr<const NetworkCheck> check) { check_ = std::move(check); }
    // The player or the command line turned the network off: always NotReachable.
    void forceOffline(bool offline) { offline_ = offline; }
    bool offlineForced() const { return offline_; }
    // For tests and automatic play: a fixed answer, or std::nullopt to ask the device again.
    void forceReach(std::optional<NetworkReach> reach) { forced_ = reach; }

private:
    bool offline_ = false;
    std::optional<NetworkReach> forced_;
    std::shared_ptr<const NetworkCheck> check_;
};

} // namespace pc
