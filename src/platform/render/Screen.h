#pragma once
// The game view as scripts see it: its size in pixels (the letterboxed 3:2 view, not the
// window), how many of its pixels make a millimetre on the display (so a touch target can be
// made big enough for a finger) and the requested orientation.
namespace pc {

enum class ScreenOrientation { LandscapeLeft, LandscapeRight, Portrait, AutoRotation };

class Screen {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    void setSize(int w, int h) { width_ = w > 0 ? w : 1, height_ = h > 0 ? h : 1; }
    static constexpr float kNominalPixelsPerMm = 96.0f / 25.4f;   // a display that tells nothing: 96 per inch
    float pixelsPerMm() const { return pixelsPerMm_; }
    void setPixelsPerMm(float p) { pixelsPerMm_ = p > 0 ? p : kNominalPixelsPerMm; }
    ScreenOrientation orientation() const { return orientation_; }
    void setOrientation(ScreenOrientation o) { orientation_ = o; }

private:
    int width_ = 1920, height_ = 1280;
    float pixelsPerMm_ = kNominalPixelsPerMm;
    ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
};

} // namespace pc
