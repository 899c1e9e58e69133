#pragma once
// The game view as scripts see it: its size in pixels (the letterboxed 3:2 view, not the
// window) and the requested orientation.
namespace pc {

enum class ScreenOrientation { LandscapeLeft, LandscapeRight, Portrait, AutoRotation };

class Screen {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    void setSize(int w, int h) { width_ = w > 0 ? w : 1, height_ = h > 0 ? h : 1; }
    ScreenOrientation orientation() const { return orientation_; }
    void setOrientation(ScreenOrientation o) { orientation_ = o; }

private:
    int width_ = 1920, height_ = 1280;
    ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
};

} // namespace pc
