/*
 * Keeps the ad views and the one full-screen ad as plain records and draws them by rebuilding a
 * whole layer of scene objects. Calls that change what is shown only set dirty_; the next sync()
 * calls build(), so the objects can lag behind the records until then. advance() runs the
 * full-screen ad's timers and may close it. Rectangles are in reference pixels, measured from
 * centre to centre, with y upwards.
 */
#include "platform/ads/AdOverlay.h"

#include <algorithm>

#include "platform/render/Screen.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/PointerRouter.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace pc {
namespace {

constexpr float kW = Canvas::kReferenceWidth, kH = Canvas::kReferenceHeight;
constexpr Color kFrame{0.18f, 0.2f, 0.25f, 1};
constexpr Color kCard{0.96f, 0.94f, 0.88f, 1};
constexpr Color kBadge{1.0f, 0.8f, 0.1f, 1};
constexpr Color kInk{0.12f, 0.12f, 0.14f, 1};
constexpr Color kLight{0.96f, 0.96f, 0.96f, 1};
constexpr Color kShade{0.05f, 0.05f, 0.08f, 0.94f};
constexpr Color kClear{1, 1, 1, 0};   // takes presses, shows nothing

} // namespace

// A new view is hidden, so nothing needs a rebuild. Ids count up from 1 and are not reused after
// remove().
int AdOverlay::addView(AdSize size, AdPosition position, std::string label) {
    views_.push_back({nextId_, size, position, std::move(label)});
    return nextId_++;
}

void AdOverlay::setVisible(int id, bool visible) {
    for (auto& v : views_)
        if (v.id == id && v.shown != visible) v.shown = visible, dirty_ = true;
}

void AdOverlay::remove(int id) {
    const auto n = views_.size();
    std::erase_if(views_, [&](const View& v) {
        if (v.id == id && v.shown) dirty_ = true;
        return v.id == id;
    });
    (void)n;
}

bool AdOverlay::visible(int id) const {
    for (auto& v : views_)
        if (v.id == id) return v.shown;
    return false;
}

bool AdOverlay::openFullScreen(std::string label, std::function<void(bool)> closed) {
    if (full_.open) return false;
    full_ = {true, std::move(label), 0, false, std::move(closed)};
    dirty_ = true;
    return true;
}

void AdOverlay::closeFullScreen() {
    if (!full_.open) return;
    // The small tolerance absorbs rounding in the summed frame times: 2.99995 s counts as watched,
    // 2.9 s as skipped.
    const bool watched = full_.elapsed + 1e-4f >= kAdLength;
    // The callback is moved out before the record is reset, which would discard it, and is called
    // last. By then full_.open is false, so the callback can open another ad, and a repeated close
    // returns at the top without calling it twice.
    auto closed = std::move(full_.closed);
    full_ = {};
    dirty_ = true;
    pointer_.setModal(nullptr);
    Log::info(std::string("ad closed (") + (watched ? "watched to the end" : "skipped") + ")");
    if (closed) closed(watched);
}

// The larger of two sizes wins. On a view half as wide in pixels as the reference, one pixel is 2
// units: at 10 pixels per mm the reach is 12 * 10 * 2 = 240, but at 5 it is 120 and the 150 of
// picture and margin is used. A width of zero or less falls back to a scale of 1.
Rect AdOverlay::closeTarget(float viewWidth, float pixelsPerMm) {
    const float refPerPixel = kW / (viewWidth > 0 ? viewWidth : kW);
    const float face = kCloseFace + 30;   // the picture and its margin to the corner
    const float side = std::max(face, kCloseReachMm * pixelsPerMm * refPerPixel);
    return {kW / 2 - side / 2, kH / 2 - side / 2, side, side};
}

void AdOverlay::advance(float seconds) {
    if (!full_.open) return;
    full_.elapsed += seconds;
    // closeShown latches, so the button's appearance causes one rebuild rather than one every
    // frame.
    if (!full_.closeShown && full_.elapsed + 1e-4f >= kCloseAfter) full_.closeShown = true, dirty_ = true;
    if (autoClose_ && full_.elapsed + 1e-4f >= kAdLength) closeFullScreen();
}

Rect AdOverlay::place(AdSize size, AdPosition position) {
    const bool medium = size == AdSize::MediumRectangle;
    const float w = medium ? kMediumWidth : kW, h = medium ? kMediumHeight : kBannerHeight;
    float x = 0, y = 0;
    switch (position) {
    case AdPosition::Top: y = 1; break;
    case AdPosition::Bottom: y = -1; break;
    case AdPosition::TopLeft: x = -1, y = 1; break;
    case AdPosition::TopRight: x = 1, y = 1; break;
    case AdPosition::BottomLeft: x = -1, y = -1; break;
    case AdPosition::BottomRight: x = 1, y = -1; break;
    case AdPosition::Center: break;
    }
    // x and y are directions of -1, 0 or 1, scaled by the distance that brings the view's edge to
    // the screen's edge. A banner is kW wide, so its x offset is 0 and TopLeft places it just like
    // Top.
    return {x * (kW - w) / 2, y * (kH - h) / 2, w, h};
}

void AdOverlay::sync() {
    if (!dirty_) return;
    dirty_ = false;
    build();
}

SceneObject& AdOverlay::panel(SceneObject& parent, const std::string& name, Rect r, Color color, bool takesPresses) {
    SceneObject& o = world_.create(name, 0, &parent);
    o.transform().setLocalPosition({r.x, r.y, 0});
    o.add<RectTransform>().size = {r.w, r.h};
    auto& img = o.add<Image>();
    img.color = color;
    img.raycastTarget = takesPresses;
    return o;
}

void AdOverlay::label(SceneObject& parent, const std::string& name, Rect r, const std::string& text, float size, Color color) {
    SceneObject& o = world_.create(name, 0, &parent);
    o.transform().setLocalPosition({r.x, r.y, 0});
    o.add<RectTransform>().size = {r.w, r.h};
    auto& t = o.add<Text>();
    t.text = text;
    t.fontSize = size;
    t.color = color;
    t.raycastTarget = false;
}

// Climbs to the topmost parent and goes by its name, so any depth inside the layer counts.
bool AdOverlay::owns(const SceneObject& o) {
    const SceneObject* root = &o;
    while (root->parent()) root = root->parent();
    return root->name() == kLayerName;
}

void AdOverlay::build() {
    World& world = world_;
    // The old layer goes out of sight and out of reach at once; its objects go at the end of the frame.
    for (auto& o : world.objects())
        if (o->name() == kLayerName && !o->parent() && !o->destroying()) {
            o->setActive(false);
            world.destroy(*o);
        }
    // The modal object may belong to the layer just dropped, so it is released even when nothing
    // new is built.
    pointer_.setModal(nullptr);
    const bool any = full_.open || std::any_of(views_.begin(), views_.end(), [](const View& v) { return v.shown; });
    if (!any) return;

    SceneObject& root = world.create(kLayerName, 0);
    Canvas& canvas = root.add<Canvas>();
    canvas.sortingOrder = kLayerOrder;
    int banners = 0;
    for (const View& v : views_) {
        if (!v.shown) continue;
        const Rect r = place(v.size, v.position);
        const bool medium = v.size == AdSize::MediumRectangle;
        // Banners are numbered by their place among those shown, not by id: with only ids 1 and 3
        // visible, they are AdBanner1 and AdBanner2.
        const std::string name = medium ? "AdMediumRectangle" : "AdBanner" + std::to_string(++banners);
        SceneObject& view = panel(root, name, r, kFrame, true);
        // A stand-in has no advertiser page to open: the press is noted and goes nowhere.
        view.add<Button>().listeners.push_back([name] { Log::info("ad pressed: " + name + " (nothing to open)"); });
        if (medium) {
            panel(view, name + "Card", {0, 0, r.w - 24, r.h - 24}, kCard, false);
            panel(view, name + "Badge", {-r.w / 2 + 70, r.h / 2 - 50, 90, 50}, kBadge, false);
            label(view, name + "BadgeText", {-r.w / 2 + 70, r.h / 2 - 50, 90, 50}, "AD", 36, kInk);
            label(view, name + "Text", {0, -20, r.w - 80, 200}, "Advertisement\n" + v.label, 44, kInk);
        } else {
            panel(view, name + "Badge", {-r.w / 2 + 70, 0, 90, 56}, kBadge, false);
            label(view, name + "BadgeText", {-r.w / 2 + 70, 0, 90, 56}, "AD", 36, kInk);
            label(view, name + "Text", {0, 0, r.w - 400, r.h - 20}, "Advertisement - " + v.label, 40, kLight);
        }
    }
    if (full_.open) {
        SceneObject& ad = panel(root, "AdInterstitial", {0, 0, kW, kH}, kShade, true);
        panel(ad, "AdInterstitialCard", {0, -20, 1100, 760}, kCard, false);
        panel(ad, "AdInterstitialBadge", {-470, 290, 110, 60}, kBadge, false);
        label(ad, "AdInterstitialBadgeText", {-470, 290, 110, 60}, "AD", 42, kInk);
        label(ad, "AdInterstitialText", {0, -20, 1000, 360}, "Advertisement\n" + full_.label, 64, kInk);
        if (full_.closeShown) {
            // "AdClose" is the touch target, a finger wide on any display; the picture stays small in its corner.
            const Rect reach = closeTarget(float(screen_.width()), screen_.pixelsPerMm());
            SceneObject& close = panel(ad, "AdClose", reach, kClear, true);
            // Converts the picture's place in the corner to the touch target's local coordinates.
            // A target 240 wide gives 120 - 90 = 30, so the 120 wide picture ends at 90, 30 short
            // of the corner; a 150 wide one gives -15 and the same margin.
            const Vec2 face{kW / 2 - 90 - reach.x, kH / 2 - 90 - reach.y};
            panel(close, "AdCloseFace", {face.x, face.y, kCloseFace, kCloseFace}, kLight, false);
            label(close, "AdCloseText", {face.x, face.y, kCloseFace, kCloseFace}, "X", 72, kInk);
            // Closing only marks the layer dirty, so this button is not torn down by build()
            // inside its own listener.
            close.add<Button>().listeners.push_back([this] { closeFullScreen(); });
        }
        pointer_.setModal(&ad);
    }
    world.awaken({&root});
}

} // namespace pc
