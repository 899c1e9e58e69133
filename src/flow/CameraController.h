#pragma once
// Pans the selection screen's camera sideways as the child drags, never past the background's
// left or right edge. Its enabled flag is also the screen's sign that no pop-up is open.
#include <cstdint>

#include "platform/core/Vec.h"
#include "platform/data/Registry.h"
#include "platform/engine/EngineScript.h"

namespace pc {

class Camera;

class CameraController : public EngineScript {
public:
    bool isAllowToScrollCamera = true;
    bool isTouchEnabled = false;         // true: follow the first touch; false: mouse button 0
    SceneObject* bgTransform = nullptr;  // the background; its sprite's bounds limit the panning
    static bool stop;                    // while true no pan begins or moves
    static float maxHeight;              // half the background's world height

    void onEnable() override;
    void onStart() override;
    void onUpdate() override;

    void SetCameraRelatedSettings();
    void OnTouchBegin(Vec3 screenPosition);
    void OnTouchMoved();
    void OnTouchEnded() { onTouchMove = false; }

    float minimumX() const { return minimum_CameraX; }
    float maximumX() const { return maximum_CameraX; }

    static void describe(ClassInfo<CameraController>& c);
    static void resetClassState();

private:
    void panTo(Vec3 screenPosition);

    Camera* myCamera = nullptr;
    float minimum_CameraX = 0;
    float maximum_CameraX = 0;
    Vec3 TouchStartingPosition{};
    Vec3 currentTouchPosition{};
    Vec3 CameraStartingPostion{};
    bool onTouchMove = false;
    int32_t currentFingerID = 0;
};

// Sets the orthographic size from the screen height so one world unit covers pixelsToUnits
// screen pixels.
class UPixelPerfectCamera : public Behaviour {
public:
    float pixelsToUnits = 100;
    void onCreate() override;
    static void describe(ClassInfo<UPixelPerfectCamera>& c);
};

} // namespace pc
