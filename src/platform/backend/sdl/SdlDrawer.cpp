/*
 * Turns a frame's draw list into a flat list of SDL calls, then makes them on the renderer. The
 * texture cache prepares the pictures first; each command then becomes one entry of calls_ (a mesh
 * also fills a slot of meshes_), and covered_ notes whether some opaque call hides the backdrop.
 * Only then is anything drawn: the whole frame over its backdrop, or, with a frame diff, the
 * changed regions alone. A call holds all that is needed to draw it, so it can be repeated for
 * several regions or recorded. endFrame() belongs after the frame is shown, when the caches may
 * let textures go.
 */
#include "platform/backend/sdl/SdlDrawer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/backend/sdl/FrameDiff.h"
#include "platform/backend/sdl/TextCache.h"
#include "platform/backend/sdl/TextureCache.h"
#include "platform/backend/sdl/TextureStamp.h"
#include "platform/render/DrawList.h"

namespace pc {

SdlDrawer::SdlDrawer(SDL_Renderer* renderer, ArtRasteriser& rasteriser, RasterWorker* worker)
    : renderer_(renderer), textures_(std::make_unique<TextureCache>(renderer, rasteriser, worker)),
      text_(std::make_unique<TextCache>(renderer)) {}

// The caches free their own textures; the white pixel is a plain pointer and goes here. The
// renderer is not destroyed here, and must still exist at this point.
SdlDrawer::~SdlDrawer() {
    if (white_) SDL_DestroyTexture(white_);
}

// Made on first use. If SDL cannot make it the pointer stays null, draw() skips the command, and
// the next turned rectangle tries again.
SDL_Texture* SdlDrawer::whitePixel() {
    if (!white_) {
        white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
        const Uint32 px = 0xFFFFFFFF;
        if (white_) SDL_UpdateTexture(white_, nullptr, &px, 4), SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND), stampPixels(white_);
    }
    return white_;
}

// Tint, alpha and blend mode are state of the texture, not of the copy, so they are set each time:
// the previous copy of the same texture may have left others.
void SdlDrawer::copy(SDL_Texture* t, const SdlCall& c) {
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    SDL_SetTextureBlendMode(t, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    const SDL_Rect src{c.srcX, c.srcY, c.srcW, c.srcH};
    const SDL_FRect dst{c.dstX, c.dstY, c.dstW, c.dstH};
    const SDL_FPoint center{c.centerX, c.centerY};
    SDL_RenderCopyExF(renderer_, t, &src, &dst, c.angle, &center, SDL_RendererFlip(c.flip));
    if (record_) record_->push_back(c);
}

void SdlDrawer::fill(const SdlCall& c) {
    SDL_SetRenderDrawBlendMode(renderer_, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_FRect dst{c.dstX, c.dstY, c.dstW, c.dstH};
    SDL_RenderFillRectF(renderer_, &dst);
    if (record_) record_->push_back(c);
}

// The tint is already in each vertex's colour, so the texture's own modulation is put back to
// neutral.
void SdlDrawer::drawMesh(const SdlCall& c) {
    const SdlGeometry& g = meshes_[size_t(c.geometry)];
    SDL_SetTextureColorMod(c.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(c.texture, 255);
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, c.texture, g.vertices.data(), int(g.vertices.size()), g.indices.data(), int(g.indices.size()));
    if (record_ && recordGeometry_) {
        SdlCall r = c;
        // The index is moved from this frame's meshes to the recording's list: with 3 meshes
        // recorded already, mesh 0 is recorded as 3. The triangles are copied because meshes_ is
        // filled anew by the next frame.
        r.geometry = int(recordGeometry_->size());
        record_->push_back(r);
        recordGeometry_->push_back(g);
    }
}

// Geometry is tested first, since a mesh call has a texture too.
void SdlDrawer::drawCall(const SdlCall& c) {
    if (c.geometry >= 0) drawMesh(c);
    else if (c.texture) copy(c.texture, c);
    else fill(c);
}

void drawBackdrop(SDL_Renderer* renderer, ViewRect view, const Color32& background, bool covered) {
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    const SDL_Rect vp{view.x, view.y, view.w, view.h};
    if (!covered) {
        SDL_RenderClear(renderer);
        SDL_RenderSetViewport(renderer, &vp);
        SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, 255);
        SDL_RenderFillRect(renderer, nullptr);
        return;
    }
    // Only the letterbox bars: the picture about to be drawn covers the view.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    const int bottom = view.y + view.h, right = view.x + view.w;
    // Top and bottom bars span the full width and the side bars only the view's height, so none
    // overlap. A view of 800x600 at (100, 0) in a 1000x600 target gives two empty bars, dropped
    // below, and {0, 0, 100, 600} and {900, 0, 100, 600}.
    const SDL_Rect bars[4] = {{0, 0, w, view.y}, {0, bottom, w, h - bottom}, {0, view.y, view.x, view.h}, {right, view.y, w - right, view.h}};
    SDL_Rect shown[4];
    int n = 0;
    for (const SDL_Rect& b : bars)
        if (b.w > 0 && b.h > 0) shown[n++] = b;
    if (n) SDL_RenderFillRects(renderer, shown, n);
    SDL_RenderSetViewport(renderer, &vp);
}

namespace {

// Whether a call, drawn, sets every pixel of a view of `w` x `h` without reading them: an
// opaque copy or fill, unturned, whose rectangle holds the whole view. The software renderer
// truncates a rectangle's float corner and size; the rectangle still holds every pixel then.
bool coversView(const SdlCall& c, int w, int h) {
    if (c.blend || c.angle != 0 || c.geometry >= 0) return false;
    // In a view 800 wide, a picture 801 wide at x = -2 ends at 799 and does not cover it.
    return c.dstX <= 0 && c.dstY <= 0 && c.dstX + c.dstW >= float(w) && c.dstY + c.dstH >= float(h);
}

} // namespace

bool SdlDrawer::draw(const DrawList& list, ViewRect view, bool exact, bool hold) {
    textures_->prepare(list, exact, hold);
    // Leaves before this frame's state is touched: calls_, covered_ and drawnPixels_ still
    // describe the last frame drawn.
    if (textures_->missing() > 0) return false;
    // The frame's calls first, so that the backdrop is left out when a picture covers it.
    calls_.clear();
    size_t meshCount = 0;
    covered_ = false;
    for (const DrawCommand& d : list.commands()) {
        SDL_Texture* t = nullptr;
        int texW = 1, texH = 1;
        bool sharp = false;   // a copy of the texture at its own size
        bool opaque = false;
        float dx = d.dest.x, dy = d.dest.y, dw = d.dest.w, dh = d.dest.h;
        if (!d.text.empty()) {
            t = text_->text(d.text, int(std::lround(d.fontSize)), int(std::lround(d.dest.w)), int(std::lround(d.dest.h)), texW, texH);
            // Centred in the label's box, at the size it was rendered.
            dx = d.dest.x + (d.dest.w - float(texW)) * 0.5f, dy = d.dest.y + (d.dest.h - float(texH)) * 0.5f;
            dw = float(texW), dh = float(texH);
            sharp = true;
        } else if (d.pixels) {
            t = textures_->pixels(*d.pixels);
            texW = d.pixels->width, texH = d.pixels->height;
        } else if (d.image) {
            // The texture held may have another size than the one wanted. The source rectangle is
            // measured on the size got, and only an exact match counts as sharp.
            const PixelSize want = rasterSize(d);
            PixelSize got;
            t = textures_->image(d.image, want, &got, &opaque);
            texW = got.w, texH = got.h;
            sharp = got == want;
        } else if (d.rotation == 0) {
            // A plain rectangle is filled, not a stretched pixel: far less work for the renderer.
            SdlCall c;
            c.dstX = d.dest.x, c.dstY = d.dest.y, c.dstW = d.dest.w, c.dstH = d.dest.h;
            c.r = d.color.r, c.g = d.color.g, c.b = d.color.b, c.a = d.color.a;
            c.blend = c.a != 255;
            // An invisible rectangle changes no pixel, and left out here it is not compared by the
            // frame diff either.
            if (c.a == 0) continue;
            calls_.push_back(c);
            // Once covered, the view stays covered: whatever is drawn later lies over the opaque
            // picture, not over the backdrop.
            covered_ = covered_ || coversView(c, view.w, view.h);
            continue;
        } else {
            t = whitePixel();
        }
        if (!t) continue;
        if (d.mesh >= 0) {
            const MeshGeometry& m = list.mesh(d.mesh);
            if (m.positions.size() != m.uvs.size()) continue;
            // Slots are reused from frame to frame so their vectors keep their memory. A mesh
            // skipped above has taken no slot.
            if (meshes_.size() <= meshCount) meshes_.emplace_back();
            SdlGeometry& g = meshes_[meshCount];
            g.vertices.resize(m.positions.size());
            for (size_t i = 0; i < m.positions.size(); ++i)
                g.vertices[i] = SDL_Vertex{{m.positions[i].x, m.positions[i].y}, {d.color.r, d.color.g, d.color.b, d.color.a}, {m.uvs[i].x, m.uvs[i].y}};
            g.indices = m.triangles;
            SdlCall c;
            c.texture = t;
            c.geometry = int(meshCount++);
            c.r = d.color.r, c.g = d.color.g, c.b = d.color.b, c.a = d.color.a;
            calls_.push_back(c);
            continue;
        }

        SdlCall c;
        c.texture = t;
        // The source is given in fractions of the texture: 0.25 of a width of 128 starts at pixel
        // 32. A very thin cut still takes one pixel.
        c.srcX = int(std::lround(d.source.x * float(texW)));
        c.srcY = int(std::lround(d.source.y * float(texH)));
        c.srcW = std::max(1, int(std::lround(d.source.w * float(texW))));
        c.srcH = std::max(1, int(std::lround(d.source.h * float(texH))));
        // Rounding the source changes how much of the picture is drawn, so the target follows it.
        // A quarter of a 10 pixel wide texture is 2.5, rounded to 3; drawn 5 wide it becomes 3 * 5
        // / 2.5 = 6, still 2 pixels for each one of the texture.
        if (d.text.empty() && (d.source.w < 1 || d.source.h < 1)) {
            // A cut: the drawn part keeps the scale of the whole picture.
            dw = float(c.srcW) * d.dest.w / (d.source.w * float(texW));
            dh = float(c.srcH) * d.dest.h / (d.source.h * float(texH));
        }
        // One texture pixel for one target pixel: a 64 wide picture at x = 10.4 is drawn at 10,
        // exactly 64 wide. A label already has its texture's size.
        if (sharp && d.rotation == 0) {
            dx = std::round(dx), dy = std::round(dy);
            if (d.text.empty()) dw = float(c.srcW), dh = float(c.srcH);
        }
        c.dstX = dx, c.dstY = dy, c.dstW = dw, c.dstH = dh;
        c.angle = d.rotation;
        // The pivot is a fraction of the drawn size, so this has to follow the size corrections
        // above.
        c.centerX = dw * d.pivot.x, c.centerY = dh * d.pivot.y;
        c.flip = (d.flipX ? SDL_FLIP_HORIZONTAL : 0) | (d.flipY ? SDL_FLIP_VERTICAL : 0);
        c.r = d.color.r, c.g = d.color.g, c.b = d.color.b, c.a = d.color.a;
        c.blend = !(opaque && c.a == 255);
        calls_.push_back(c);
        covered_ = covered_ || coversView(c, view.w, view.h);
    }

    // Drops slots left from a frame with more meshes, so that the diff is given only this frame's.
    meshes_.resize(meshCount);

    if (diff_) {
        int outW = 0, outH = 0;
        SDL_GetRendererOutputSize(renderer_, &outW, &outH);
        const FrameCalls now{calls_, meshes_, view, outW, outH, list.background, covered_};
        // A screenshot's frame is drawn whole, and so is the one after it.
        const bool regions = diff_->compare(now, regions_) && !exact;
        if (exact) diff_->forget();
        if (regions) {
            drawRegions(view, list.background);
            return true;
        }
    }
    // Comes before the calls both to lie under them and because it sets the viewport their
    // coordinates are relative to.
    drawBackdrop(renderer_, view, list.background, covered_);
    for (const SdlCall& c : calls_) drawCall(c);
    drawnPixels_ = (long long)view.w * view.h;
    return true;
}

void SdlDrawer::drawRegions(ViewRect view, const Color32& background) {
    drawnPixels_ = 0;
    // Nothing changed: the target is left as it is and drawnPixels_ stays 0.
    if (regions_.empty()) return;
    const SDL_Rect vp{view.x, view.y, view.w, view.h};
    SDL_RenderSetViewport(renderer_, &vp);
    const std::vector<PixelBox>& bounds = diff_->bounds();
    for (const PixelBox& r : regions_) {
        // x1 and y1 lie just outside the box: from (10, 20) to (30, 25) is a clip of 20x5. It is
        // relative to the viewport set above, so the letterbox bars are not touched.
        const SDL_Rect clip{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
        SDL_RenderSetClipRect(renderer_, &clip);
        if (!covered_) {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
            SDL_RenderFillRect(renderer_, &clip);
        }
        // bounds runs parallel to calls_. Calls keep their order within a region, so overlaps come
        // out as in a whole frame; one that reaches into two regions is made, and recorded, twice.
        for (size_t i = 0; i < calls_.size(); ++i)
            if (bounds[i].intersects(r)) drawCall(calls_[i]);
        drawnPixels_ += r.area();
    }
    // Left set, the clip would also cut whatever is drawn next on this renderer.
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// Switching on twice keeps the diff and what it remembers; switching off discards it, so a later
// start begins with a new one.
void SdlDrawer::keepUnchangedPixels(bool on) {
    if (on && !diff_) diff_ = std::make_unique<FrameDiff>();
    if (!on) diff_.reset();
}

void SdlDrawer::redrawAll() {
    if (diff_) diff_->forget();
}

void SdlDrawer::foresee(int scene, const DrawList& forecast, const ArtAlternates& alternates, const DrawList& resting) {
    textures_->foresee(scene, forecast, alternates, resting);
}

void SdlDrawer::endFrame() {
    textures_->endFrame();
    text_->endFrame();
}

void SdlDrawer::sweep(const std::vector<const AssetInfo*>& sceneImages) { textures_->sweep(sceneImages); }

} // namespace pc
