/*
 * Converts a surface to 24-bit RGB, lets libpng write its rows, and deletes the file again if
 * encoding or closing fails. A libpng error goes to onPngError, which copies the message into
 * writePngFast's PngMessage and jumps back into encode. The rows, the file and the libpng structs
 * belong to writePngFast, outside the frames the jump drops, so they are still released.
 */
#include "platform/backend/sdl/PngWriter.h"

#include <SDL2/SDL.h>
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace pc {
namespace {

struct PngMessage {
    // The starting text serves failures that libpng does not report, such as a failed fclose.
    char text[160] = "write failed";
};

// Must not return: libpng counts on its error handler to leave by the jump.
void onPngError(png_structp png, png_const_charp message) {
    if (auto* m = static_cast<PngMessage*>(png_get_error_ptr(png))) std::snprintf(m->text, sizeof m->text, "%s", message);
    png_longjmp(png, 1);
}

// Stands in for libpng's default handler, which prints warnings to stderr.
void onPngWarning(png_structp, png_const_charp) {}

// libpng reports failure by a long jump back here: nothing in this frame needs destroying.
bool encode(png_structp png, png_infop info, FILE* out, png_bytep* rows, int w, int h) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, out);
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, Z_BEST_SPEED);
    // One fixed filter: choosing per row costs more time than it saves bytes at this level.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

} // namespace

bool writePngFast(SDL_Surface* surface, const std::string& file, std::string& error) {
    SDL_Surface* rgb = surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0) : nullptr;
    if (!rgb) {
        error = "cannot write the screenshot " + file + ": " + SDL_GetError();
        return false;
    }
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
        error = "cannot write the screenshot " + file + ": " + std::strerror(errno);
        SDL_FreeSurface(rgb);
        return false;
    }
    std::vector<png_bytep> rows(size_t(rgb->h));
    // SDL may pad rows, so each is found by the pitch: 5 pixels take 15 bytes in a pitch of 16.
    for (int y = 0; y < rgb->h; ++y) rows[size_t(y)] = static_cast<png_bytep>(rgb->pixels) + size_t(y) * size_t(rgb->pitch);
    PngMessage message;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &message, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info && encode(png, info, out, rows.data(), rgb->w, rgb->h);
    if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    // Closed even after a failed encode; buffered bytes are flushed here, so a full disk may show
    // only now.
    ok = std::fclose(out) == 0 && ok;
    SDL_FreeSurface(rgb);
    if (!ok) {
        error = "cannot write the screenshot " + file + ": " + message.text;
        std::remove(file.c_str());
    }
    return ok;
}

} // namespace pc
