/*
 * Numbers pixel uploads from one shared counter, keeping the number itself, not an address, in
 * SDL's user data pointer.
 */
#include "platform/backend/sdl/TextureStamp.h"

#include <SDL2/SDL.h>

#include <atomic>

namespace pc {
namespace {

std::atomic<uint64_t> lastStamp{0};

} // namespace

void stampPixels(SDL_Texture* t) {
    // Incrementing before use makes the first stamp 1, since 0 means unstamped.
    if (t) SDL_SetTextureUserData(t, reinterpret_cast<void*>(uintptr_t(++lastStamp)));
}

uint64_t pixelStamp(SDL_Texture* t) { return t ? uint64_t(reinterpret_cast<uintptr_t>(SDL_GetTextureUserData(t))) : 0; }

} // namespace pc
