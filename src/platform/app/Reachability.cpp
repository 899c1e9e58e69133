/*
 * Works out one answer from the stored overrides and the device check at each call, so a cleared
 * override takes effect at once; it also names answers in words.
 */
#include "platform/app/Reachability.h"

namespace pc {

const char* networkReachName(NetworkReach reach) {
    switch (reach) {
    case NetworkReach::NotReachable: return "not reachable";
    case NetworkReach::ViaCarrierData: return "via carrier data";
    case NetworkReach::ViaLocalNetwork: return "via local network";
    }
    return "?";
}

NetworkReach Reachability::current() const {
    if (offline_) return NetworkReach::NotReachable;
    if (forced_) return *forced_;
    return check_ ? check_->reach() : NetworkReach::NotReachable;
}

} // namespace pc
