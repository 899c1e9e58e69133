// Downloaded picture bytes: whatever arrives is decoded within the side cap or refused with a
// reason, never read past its end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/render/DrawList.h"
#include "platform/backend/sdl/SdlImageDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr int kMaxSide = 512;
    pc::PixelImage picture;
    std::string error;
    if (pc::SdlImageDecoder().decodeBytes(data, size, kMaxSide, picture, error)) {
        if (picture.width < 1 || picture.height < 1 || picture.width > kMaxSide || picture.height > kMaxSide) std::abort();
        if (picture.rgba.size() != size_t(picture.width) * size_t(picture.height) * 4) std::abort();
    } else if (error.empty()) {
        std::abort();
    }
    return 0;
}
