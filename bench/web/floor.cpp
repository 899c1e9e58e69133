// The browser benchmark's floor page: the least an SDL2 page of this toolchain does to show
// something (create a renderer on the canvas, draw one frame), built with the same emscripten
// and the project's own browser SDL2 (bench/web-page.sh builds it).
#include <SDL2/SDL.h>

#include <emscripten/emscripten.h>

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 853, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 100, 193, 242, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    EM_ASM(window.floorFrameMs = performance.now(););
    return 0;
}
