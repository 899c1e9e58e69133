#pragma once
// The sizes pictures are made at when the size they are drawn at keeps changing. The texture
// cache makes a picture resting at a size nobody foresaw at that size's grid size; a forecast
// that knows a picture will rest somewhere in a range (a bar filling up) names the range's
// grid sizes. Both use this one grid, so what a forecast made is what a frame finds.
namespace pc {

struct PixelSize {
    int w = 0, h = 0;
    bool operator==(const PixelSize&) const = default;
};

// The size on a fixed grid, twelve steps to each doubling of a side, nearest to `s` (each side
// within 3 %). The sizes an animation passes through or rests at (a growing layer, a pulsing
// button) vary by a few per cent from game to game, their grid sizes do not, so a later game
// finds them all in the art cache.
PixelSize gridSize(PixelSize s);

} // namespace pc
