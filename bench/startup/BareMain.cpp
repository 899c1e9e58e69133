// The floor for the program's start-up time: a main that loads exactly the shared libraries the
// program loads (its NEEDED list: `readelf -d puppy-care`), touching one symbol of each so the
// linker keeps them, and exits. Keep the two lists in step when the program gains a library.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <box2d/box2d.h>
#include <curl/curl.h>
#include <png.h>

#include <cstdio>

int main(int argc, char**) {
    SDL_version v;
    SDL_GetVersion(&v);
    const void* used[] = {(const void*)&IMG_Linked_Version, (const void*)&Mix_Linked_Version, (const void*)&TTF_Linked_Version,
                          (const void*)&b2_version, (const void*)&png_access_version_number, (const void*)&curl_version};
    if (argc > 6) std::printf("%d %p\n", v.major, used[argc % 6]);
    return 0;
}
