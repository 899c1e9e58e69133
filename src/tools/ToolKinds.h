#pragma once
// The field lists several tool classes share, in their declared order after the five common
// fields of the drag tool. A tool class derives from the one that matches its list.
#include "platform/data/Registry.h"
#include "tools/DragTool.h"

namespace pc {

class AudioSource;

// Indication, Alldrops, ToolSound.
class DropTool : public DragTool {
public:
    SceneObject* Indication = nullptr;
    SceneObject* Alldrops = nullptr;       // parent of the drop sprites
    AudioSource* ToolSound = nullptr;      // may be empty

    static void describe(ClassInfo<DropTool>& c);

protected:
    SceneObject* indication() const override { return Indication; }
    AudioSource* toolSound() const override { return ToolSound; }
};

// Indication, Loading, LoadingBar, NextBtn, ToolSound.
class BarTool : public DragTool {
public:
    SceneObject* Indication = nullptr;
    SceneObject* Loading = nullptr;        // shown on every contact step: the bar's background
    SceneObject* LoadingBar = nullptr;     // sprite renderer whose width is the progress
    SceneObject* NextBtn = nullptr;        // shown once the bar is full
    AudioSource* ToolSound = nullptr;      // may be empty

    static void describe(ClassInfo<BarTool>& c);

protected:
    SceneObject* indication() const override { return Indication; }
    AudioSource* toolSound() const override { return ToolSound; }
    // Bar growth: Loading shown, then the bar grows or the next button is shown.
    void barStep();
};

// Indication, Loading, LoadingBar, NextBtn, Alldrops, ToolSound.
class DropBarTool : public DragTool {
public:
    SceneObject* Indication = nullptr;
    SceneObject* Loading = nullptr;
    SceneObject* LoadingBar = nullptr;
    SceneObject* NextBtn = nullptr;
    SceneObject* Alldrops = nullptr;
    AudioSource* ToolSound = nullptr;

    static void describe(ClassInfo<DropBarTool>& c);

protected:
    SceneObject* indication() const override { return Indication; }
    AudioSource* toolSound() const override { return ToolSound; }
    void showLoading();
    void playSoundIfSilent();
};

// A scrubbing brush (the fields of DropBarTool): silent on press with no particles; its sound
// starts on a counting contact and loops while the brush goes on scrubbing: leaving the target
// between two strokes does not cut it, it stops on release, once the brush has been still for
// kStillSeconds or off its target for kOffSeconds. The scene must give it a sound.
class BrushTool : public DropBarTool {
public:
    static constexpr float kStillSeconds = 0.3f;
    static constexpr float kOffSeconds = 0.5f;
    void onUpdate() override;

protected:
    bool pressPlaysSound() const override { return false; }
    void pressEffect() override {}
    void releaseEffect() override {}
    // Each counting contact step: the sound on (if silent), and the scrub noted.
    void scrubbing();

private:
    double lastScrub_ = -1, lastMove_ = -1;
    Vec3 lastPlace_{};
};

// ThirdObject, Indication.
class ThirdObjectTool : public DragTool {
public:
    SceneObject* ThirdObject = nullptr;
    SceneObject* Indication = nullptr;

    static void describe(ClassInfo<ThirdObjectTool>& c);

protected:
    SceneObject* indication() const override { return Indication; }
    bool quiet() const override { return true; }
};

// InitialPosition, LastPosition, Indication.
class CarryTool : public DragTool {
public:
    Vec3 InitialPosition{};
    Vec3 LastPosition{};
    SceneObject* Indication = nullptr;

    static void describe(ClassInfo<CarryTool>& c);

protected:
    SceneObject* indication() const override { return Indication; }
    bool quiet() const override { return true; }
};

} // namespace pc
