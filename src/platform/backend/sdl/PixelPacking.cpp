/*
 * Turns pixels into a string and back; the tag packPixels() returns must be kept with the data, as
 * unpackPixels() chooses its reader by it. Both readers compare the length with the expected one
 * before they write to the output.
 */
#include "platform/backend/sdl/PixelPacking.h"

#include <cstring>

#ifdef PC_HAVE_ZSTD
#include <zstd.h>
#endif

namespace pc {

PixelPacking packPixels(const unsigned char* pixels, size_t bytes, std::string& out) {
#ifdef PC_HAVE_ZSTD
    // With the frame's checksum, so damage on disk is a miss, never other pixels.
    if (ZSTD_CCtx* cx = ZSTD_createCCtx()) {
        ZSTD_CCtx_setParameter(cx, ZSTD_c_compressionLevel, 1);
        ZSTD_CCtx_setParameter(cx, ZSTD_c_checksumFlag, 1);
        out.resize(ZSTD_compressBound(bytes));
        const size_t n = ZSTD_compress2(cx, out.data(), out.size(), pixels, bytes);
        ZSTD_freeCCtx(cx);
        if (!ZSTD_isError(n)) {
            out.resize(n);
            return PixelPacking::Zstd;
        }
    }
#endif
    // Reached without zstd or when it fails; assign() replaces whatever a failed attempt left in
    // the string.
    out.assign(reinterpret_cast<const char*>(pixels), bytes);
    return PixelPacking::Raw;
}

bool unpackPixels(PixelPacking packing, const std::string& in, unsigned char* out, size_t bytes) {
    switch (packing) {
    case PixelPacking::Raw:
        if (in.size() != bytes) return false;
        std::memcpy(out, in.data(), bytes);
        return true;
    case PixelPacking::Zstd:
#ifdef PC_HAVE_ZSTD
    {
        // An unknown size or an unreadable header gives a huge marker value here, which never
        // equals a real length.
        if (ZSTD_getFrameContentSize(in.data(), in.size()) != bytes) return false;
        const size_t n = ZSTD_decompress(out, bytes, in.data(), in.size());
        return !ZSTD_isError(n) && n == bytes;
    }
#else
        return false;
#endif
    }
    return false;
}

} // namespace pc
