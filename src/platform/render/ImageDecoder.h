#pragma once
// Decodes a picture file into RGBA8 pixels at a chosen size: an SVG is rasterised at that
// size, another picture is scaled to it. The SDL backend implements it (SDL2_image).
#include <cstdint>
#include <string>
#include <vector>

namespace pc {

bool decodeImageFile(const std::string& file, int width, int height, std::vector<uint8_t>& rgba);

} // namespace pc
