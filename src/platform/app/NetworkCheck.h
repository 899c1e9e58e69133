#pragma once
// Whether the internet can plausibly be reached, as the device sees it: the machine's network
// interfaces on the desktop (backend/desktop/InterfaceNetworkCheck.h), navigator.onLine in a
// browser. Asked afresh on every call, and rarely (before showing something that needs the
// network), so it keeps no cache.
namespace pc {

enum class NetworkReach { NotReachable, ViaCarrierData, ViaLocalNetwork };

class NetworkCheck {
public:
    virtual ~NetworkCheck() = default;
    virtual NetworkReach reach() const = 0;
};

} // namespace pc
