#pragma once
// The desktop's picture decoder: SDL2_image for PNG and JPEG, the art pipeline (rasteriser and
// disk cache) for SVG files.
#include "platform/render/ImageDecoder.h"

namespace pc {

class SdlImageDecoder : public ImageDecoder {
public:
    bool decodeFile(const std::string& file, int width, int height, std::vector<uint8_t>& rgba) override;
    bool decodeBytes(const uint8_t* data, size_t size, int maxSide, PixelImage& out, std::string& error) override;
};

} // namespace pc
