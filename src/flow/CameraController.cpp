/*
 * Turns a drag into a sideways camera position held between two limits. UPixelPerfectCamera sets
 * the orthographic size on creation, onStart derives the limits from it, and onUpdate passes touch
 * or mouse input on to panTo, which works from the positions noted when the drag began.
 */
#include "flow/CameraController.h"

#include "platform/core/ClassState.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/PointerRouter.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneObject.h"

namespace pc {

bool CameraController::stop = false;
float CameraController::maxHeight = 0;

void CameraController::resetClassState() {
    stop = false;
    maxHeight = 0;
}

void CameraController::onEnable() {
    maxHeight = must(bgTransform, "bgTransform").get<SpriteRenderer>().worldBounds().h * 0.5f;
}

void CameraController::onStart() {
    myCamera = &mainCamera();
    SetCameraRelatedSettings();
}

// The camera's centre must stay half a view width inside each edge. Size 5 on a 1500 x 1000 screen
// gives 7.5, so a background 30 wide centred at 0 allows x from -7.5 to 7.5. The limits stay as
// computed here until the next call, even if the screen or the size changes.
void CameraController::SetCameraRelatedSettings() {
    Camera& cam = must(myCamera, "myCamera");
    const float s = cam.orthographicSize;
    const float W = float(screen().width()), H = float(screen().height());
    const float half = (s * W) / H;
    SceneObject& bg = must(bgTransform, "bgTransform");
    const Rect b = bg.get<SpriteRenderer>().worldBounds();
    const float x = bg.transform().position().x;
    minimum_CameraX = half + (x - 0.5f * b.w);
    maximum_CameraX = (x + 0.5f * b.w) - half;
}

void CameraController::onUpdate() {
    if (!isAllowToScrollCamera) return;
    const Input& in = input();
    if (isTouchEnabled) {
        if (in.touchCount() == 0) return;
        const Touch& t = in.touch(0);
        switch (t.phase) {
        case TouchPhase::Began: OnTouchBegin({t.position.x, t.position.y, 0}); break;
        case TouchPhase::Moved:
            // The id is stored after this test, so the first move of a different finger only
            // records it and its next move pans.
            if (!stop && t.fingerId == currentFingerID) panTo({t.position.x, t.position.y, 0});
            currentFingerID = t.fingerId;
            break;
        case TouchPhase::Ended: onTouchMove = false; break;
        default: break;
        }
        return;
    }
    if (in.mouseButtonDown(0)) OnTouchBegin({in.mousePosition().x, in.mousePosition().y, 0});
    else if (in.mouseButtonUp(0)) onTouchMove = false;
    else if (onTouchMove) OnTouchMoved();
}

void CameraController::OnTouchBegin(Vec3 p) {
    if (engine().pointer().selected() || stop) return;
    TouchStartingPosition = p;
    CameraStartingPostion = must(myCamera, "myCamera").transform().position();
    onTouchMove = true;
}

void CameraController::OnTouchMoved() {
    if (stop) return;
    const Vec2 m = input().mousePosition();
    panTo({m.x, m.y, 0});
}

void CameraController::panTo(Vec3 q) {
    Camera& cam = must(myCamera, "myCamera");
    currentTouchPosition = q;
    // Both points go through the camera as it is now, so its own movement cancels out of the
    // difference. The minus sign moves the camera against the finger, so the background follows
    // it.
    const Vec3 d = (cam.screenToWorldPoint(q) - cam.screenToWorldPoint(TouchStartingPosition)) * -1.0f;
    float x = (CameraStartingPostion + d).x;
    if (x < minimum_CameraX) x = minimum_CameraX;
    else if (x > maximum_CameraX) x = maximum_CameraX;
    cam.transform().setPosition({x, cam.transform().position().y, -10});
}

void CameraController::describe(ClassInfo<CameraController>& c) {
    ClassState::add(&CameraController::resetClassState);
    c.field("isAllowToScrollCamera", &CameraController::isAllowToScrollCamera)
        .field("isTouchEnabled", &CameraController::isTouchEnabled)
        .field("bgTransform", &CameraController::bgTransform);
}

// A height of 1000 pixels at 100 per unit gives size 5, half of the 10 units in view.
void UPixelPerfectCamera::onCreate() {
    must(object().tryGet<Camera>(), "Camera on the same object").orthographicSize = (float(screen().height()) / pixelsToUnits) * 0.5f;
}

void UPixelPerfectCamera::describe(ClassInfo<UPixelPerfectCamera>& c) { c.field("pixelsToUnits", &UPixelPerfectCamera::pixelsToUnits); }

} // namespace pc
