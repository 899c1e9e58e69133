#pragma once
// What the simulated networks show, drawn over the game and marked as ads: banner strips the
// full width of the view at their anchor, the medium rectangle (600x500 reference pixels) at its
// anchor, and one full-screen ad at a time with a close button "AdClose" that appears after
// kCloseAfter seconds. The views are objects of a kept-alive screen canvas "AdLayer" above every
// other canvas, rebuilt when what is shown changes. A press on a banner or the medium rectangle
// is logged and goes nowhere. While a full-screen ad is open only its close button takes
// presses (the engine pauses the game); with auto-close on, it closes by itself when it has
// played for kAdLength seconds.
#include <functional>
#include <string>
#include <vector>

#include "platform/ads/MainAdNetwork.h"
#include "platform/core/Vec.h"

namespace pc {

class PointerRouter;
class SceneObject;
class Screen;
class World;

class AdOverlay {
public:
    static constexpr float kCloseAfter = 1.0f;     // unscaled seconds until "AdClose" shows
    static constexpr float kCloseFace = 120;       // reference pixels of the close button's picture
    static constexpr float kCloseReachMm = 12;     // its touch target, at least, on any display
    static constexpr float kAdLength = 3.0f;       // a full-screen ad has played after this
    static constexpr float kBannerHeight = 100;    // reference pixels
    static constexpr float kMediumWidth = 600, kMediumHeight = 500;
    static constexpr int kLayerOrder = 30000;      // canvas sorting order, over every scene canvas
    static constexpr const char* kLayerName = "AdLayer";

    // Its views are objects of `world`; a full-screen ad holds `pointer`'s presses; `screen`
    // sizes the close button's touch target.
    AdOverlay(World& world, PointerRouter& pointer, const Screen& screen) : world_(world), pointer_(pointer), screen_(screen) {}

    // A view, hidden until shown; the id stays valid until remove().
    int addView(AdSize size, AdPosition position, std::string label);
    void setVisible(int id, bool visible);
    void remove(int id);
    bool visible(int id) const;

    // Opens a full-screen ad; false while another one is open. `closed` gets whether it had
    // played to its end when it was closed.
    bool openFullScreen(std::string label, std::function<void(bool watched)> closed);
    bool fullScreenOpen() const { return full_.open; }
    // What "AdClose" does.
    void closeFullScreen();

    void setAutoClose(bool on) { autoClose_ = on; }
    // Called each frame before the game runs: the full-screen ad's timers, then the objects.
    void advance(float unscaledSeconds);
    void sync();

    // Whether `o` is part of what the overlay shows (a banner, the medium rectangle, a full-screen ad).
    static bool owns(const SceneObject& o);

    // Reference-pixel rectangle of a view at its anchor (centre x, centre y, width, height).
    static Rect place(AdSize size, AdPosition position);
    // The close button's touch target in the top right corner (centre x, centre y, width,
    // height in reference pixels): kCloseReachMm across on a view `viewWidth` pixels wide with
    // `pixelsPerMm`, never smaller than its picture and its margin.
    static Rect closeTarget(float viewWidth, float pixelsPerMm);

private:
    struct View {
        int id;
        AdSize size;
        AdPosition position;
        std::string label;
        bool shown = false;
    };
    struct FullScreen {
        bool open = false;
        std::string label;
        float elapsed = 0;
        bool closeShown = false;
        std::function<void(bool)> closed;
    };
    void build();
    SceneObject& panel(SceneObject& parent, const std::string& name, Rect r, Color color, bool takesPresses);
    void label(SceneObject& parent, const std::string& name, Rect r, const std::string& text, float size, Color color);

    World& world_;
    PointerRouter& pointer_;
    const Screen& screen_;
    std::vector<View> views_;
    FullScreen full_;
    int nextId_ = 1;
    bool autoClose_ = true;
    bool dirty_ = false;
};

} // namespace pc
