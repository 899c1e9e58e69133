#pragma once
// Time since it was made, on SDL's performance counter: the art budgets and figures of a frame.
#include <SDL2/SDL_timer.h>

#include <cstdint>

namespace pc {

class Stopwatch {
public:
    double ms() const { return double(SDL_GetPerformanceCounter() - start_) * 1000.0 / double(SDL_GetPerformanceFrequency()); }

private:
    uint64_t start_ = SDL_GetPerformanceCounter();
};

} // namespace pc
