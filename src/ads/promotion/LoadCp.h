#pragma once
// A promotion tile: hidden and not tappable until the picture of its promotion is there (the
// manager's copy, or its own fetch when the manager's has not arrived yet); a tap opens the
// promotion's link as it stands at that moment.
#include <cstdint>
#include <string>

#include "ads/promotion/Fetch.h"
#include "platform/data/Registry.h"
#include "platform/engine/EngineScript.h"

namespace pc {

class RawImage;
struct Links;

class LoadCp : public EngineScript {
public:
    int32_t CpID = 0;                 // index of the promotion in cpManager._links
    RawImage* YourRawImage = nullptr; // where the picture shows; its object has the button

    void onStart() override;
    // Bound to the tile's button.
    void OpenLink();

    static void describe(ClassInfo<LoadCp>& c);

private:
    void showPicture(const Links& record);

    std::string link;                 // the link as known at start, when it was
    Fetch picture_, link_;
};

} // namespace pc
