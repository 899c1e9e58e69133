#pragma once
// The floor of the drawing benchmarks: the SDL calls our drawer made for a frame, recorded once
// and replayed directly on the renderer (the same backdrop, the same copies and
// meshes on the same textures, the same filled rectangles, in the same order), with no draw list in between.
#include <SDL2/SDL.h>

#include <vector>

#include "platform/backend/sdl/SdlDrawer.h"
#include "platform/render/DrawList.h"

namespace pc::bench {

struct DirectReplay {
    std::vector<SdlCall> calls;
    std::vector<SdlGeometry> geometry;
    std::vector<SDL_Rect> src;
    std::vector<SDL_FRect> dst;
    std::vector<SDL_FPoint> centre;
    Color32 bg;
    ViewRect view;
    bool covered = false;   // the drawer left the backdrop out: a picture covered the view

    // Keeps the calls in the form SDL takes them, so replaying converts nothing.
    void keep(std::vector<SdlCall> c, std::vector<SdlGeometry> g, Color32 background, ViewRect v, bool coveredView) {
        calls = std::move(c);
        geometry = std::move(g);
        bg = background;
        view = v;
        covered = coveredView;
        src.clear(), dst.clear(), centre.clear();
        for (auto& k : calls) {
            src.push_back({k.srcX, k.srcY, k.srcW, k.srcH});
            dst.push_back({k.dstX, k.dstY, k.dstW, k.dstH});
            centre.push_back({k.centerX, k.centerY});
        }
    }
    void draw(SDL_Renderer* r) const {
        drawBackdrop(r, view, bg, covered);
        for (size_t i = 0; i < calls.size(); ++i) {
            const SdlCall& c = calls[i];
            if (c.geometry >= 0) {
                const SdlGeometry& g = geometry[size_t(c.geometry)];
                SDL_SetTextureColorMod(c.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(c.texture, 255);
                SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
                SDL_RenderGeometry(r, c.texture, g.vertices.data(), int(g.vertices.size()), g.indices.data(), int(g.indices.size()));
                continue;
            }
            if (!c.texture) {
                SDL_SetRenderDrawBlendMode(r, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
                SDL_RenderFillRectF(r, &dst[i]);
                continue;
            }
            SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(c.texture, c.a);
            SDL_SetTextureBlendMode(c.texture, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_RenderCopyExF(r, c.texture, &src[i], &dst[i], c.angle, &centre[i], SDL_RendererFlip(c.flip));
        }
        SDL_RenderFlush(r);
    }
};

// Draws `list` into `view` with the drawer while recording the SDL calls it makes.
inline DirectReplay drawRecording(SdlDrawer& drawer, const DrawList& list, ViewRect view, bool exact) {
    std::vector<SdlCall> calls;
    std::vector<SdlGeometry> geometry;
    drawer.record(&calls, &geometry);
    drawer.draw(list, view, exact);
    drawer.record(nullptr);
    DirectReplay replay;
    replay.keep(std::move(calls), std::move(geometry), list.background, view, drawer.coveredView());
    return replay;
}

} // namespace pc::bench
