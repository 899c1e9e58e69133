#pragma once
// Turns pictures into RGBA8 pixels. A device: only a backend has the decoders (SDL2_image on the
// desktop, backend/sdl/SdlImageDecoder.h; the browser's own in a page). The engine hands the one
// it was given to the mask canvas (its start picture) and to the web client (downloaded pictures).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pc {

struct PixelImage;

class ImageDecoder {
public:
    virtual ~ImageDecoder() = default;

    // A picture file at a chosen size: an SVG is rasterised at that size, another picture is
    // scaled to it. False when the file cannot be read or decoded.
    virtual bool decodeFile(const std::string& file, int width, int height, std::vector<uint8_t>& rgba) = 0;

    // A downloaded picture (PNG or JPEG bytes) at its own size. The size is read from the header
    // first, so a picture wider or taller than `maxSide` is refused before any pixel is unpacked.
    // False with `error` set for anything else.
    virtual bool decodeBytes(const uint8_t* data, size_t size, int maxSide, PixelImage& out, std::string& error) = 0;
};

} // namespace pc
