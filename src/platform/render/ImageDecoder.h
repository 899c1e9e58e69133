#pragma once
// Decodes a picture file into RGBA8 pixels at a chosen size: an SVG is rasterised at that
// size, another picture is scaled to it. The SDL backend implements it (SDL2_image).
#include <cstdint>
#include <string>
#include <vector>

namespace pc {

bool decodeImageFile(const std::string& file, int width, int height, std::vector<uint8_t>& rgba);

struct PixelImage;

// Decodes a downloaded picture (PNG or JPEG bytes) into RGBA8 at its own size. The size is
// read from the header first, so a picture wider or taller than `maxSide` is refused before any
// pixel is unpacked. False with `error` set for anything else.
bool decodeImageBytes(const uint8_t* data, size_t size, int maxSide, PixelImage& out, std::string& error);

} // namespace pc
