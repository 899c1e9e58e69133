#pragma once
// How the art cache keeps pixels on disk: compressed with zstd at its fastest level where the
// build has it (flat colours and clear areas of art shrink several times over; a checksum tells
// damage), else as they are.
#include <cstddef>
#include <cstdint>
#include <string>

namespace pc {

enum class PixelPacking : uint32_t { Raw = 0, Zstd = 1 };

// Packs `bytes` of pixels; returns how they were packed.
PixelPacking packPixels(const unsigned char* pixels, size_t bytes, std::string& out);
// Unpacks exactly `bytes` of pixels into `out`; false when the data is damaged, of another
// length, or packed in a way this build cannot read.
bool unpackPixels(PixelPacking packing, const std::string& in, unsigned char* out, size_t bytes);

} // namespace pc
