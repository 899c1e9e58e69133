#pragma once
// The SDL calls a frame is drawn with, as the drawer (SdlDrawer.h) makes them: what the frame diff
// (FrameDiff.h) compares from frame to frame and the benchmarks replay.
#include <cstdint>
#include <vector>

struct SDL_Texture;
struct SDL_Vertex;

namespace pc {

// One SDL call as the drawer made it (the benchmarks replay these directly): a copy, without a
// texture a filled rectangle, or with `geometry` >= 0 a mesh's triangles, kept in the
// recording's geometry list.
struct SdlCall {
    SDL_Texture* texture = nullptr;
    int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
    float dstX = 0, dstY = 0, dstW = 0, dstH = 0;
    double angle = 0;
    float centerX = 0, centerY = 0;
    int flip = 0;   // SDL_RendererFlip bits
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool blend = true;   // false: an opaque picture drawn opaque is copied, not blended
    int geometry = -1;
};

struct SdlGeometry {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

struct ViewRect {
    int x = 0, y = 0, w = 1, h = 1;
};

} // namespace pc
