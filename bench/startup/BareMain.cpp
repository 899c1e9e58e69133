// The floor for the program's start-up time: a main that links the same libraries as the game
// (and touches each, so none is dropped at link time) and exits.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <box2d/box2d.h>
#include <curl/curl.h>

#include <cstdio>

int main(int argc, char**) {
    SDL_version v;
    SDL_GetVersion(&v);
    const void* used[] = {(const void*)&IMG_Linked_Version, (const void*)&Mix_Linked_Version, (const void*)&TTF_Linked_Version,
                          (const void*)&b2_version, (const void*)curl_version()};
    if (argc > 5) std::printf("%d %p\n", v.major, used[argc % 5]);
    return 0;
}
