#pragma once
// Nail care: the cutter opens a magnified paw; each tapped nail is trimmed; after four nails a
// colour grid opens; the chosen colour is rubbed onto the four nails with the brush and copied
// to the puppy's paw. Two paws, then the final button stores "Button3".
#include <cstdint>
#include <vector>

#include "platform/core/Vec.h"
#include "platform/data/Assets.h"
#include "platform/data/Registry.h"
#include "platform/scene/Behaviour.h"

namespace pc {

class DogNailCutterScene : public Behaviour {
public:
    static int32_t nailCounter;          // nails trimmed in this visit, both paws together
    SceneObject* Magnifieingbg = nullptr;
    SceneObject* Paw = nullptr;
    SceneObject* Grid = nullptr;
    std::vector<Sprite> PaintBrush;
    std::vector<Sprite> PaintSprite;
    SceneObject* Paint = nullptr;
    SceneObject* PaintedNAils = nullptr;
    SceneObject* NextBtn = nullptr;
    SceneObject* NextSceneBtn = nullptr;
    SceneObject* Nail1 = nullptr;
    SceneObject* Nail2 = nullptr;
    SceneObject* PopUp = nullptr;

    static inline const Vec3 kBrushRest{-5.542f, -1.347f, 0};
    static inline const Vec3 kPaintedNailScale{0.15f, 0.15f, 0.15f};
    // Each nail's tap area is its picture enlarged for small fingers, so that neighbouring
    // areas meet with no gap between them; a tap where they overlap goes to the nearest nail.
    static constexpr float kTapMargin = 1.6f;
    static constexpr int kNailsPerVisit = 8;   // two paws of four

    void onCreate() override;
    void onUpdate() override;
    void CutterBtn();
    void Closepop();
    void GridBtnCalling(int temp);
    void GridMovingBAck();
    void Paintcomplte();
    void calling();
    void MakeBTnTrue();
    void NExtSceneCAlling();

    int colour() const { return counter; }
    static void describe(ClassInfo<DogNailCutterScene>& c);
    static void resetClassState() { nailCounter = 0; }

private:
    void paintPaw(SceneObject& nails);
    bool chek1 = false;
    bool chek2 = false;
    int32_t counter = 0;   // the chosen colour index
};

// A trimmable nail of the magnified paw: a press sends the trimmer, clips and shrinks it.
class CutNail : public Behaviour {
public:
    std::vector<SceneObject*> allNailsRef;

    static inline const Vec3 kTrimmerOffset{-0.4f, -0.5f, 0};
    static inline const Vec3 kTrimmedScale{0.7f, 0.7f, 0.7f};
    static inline const Vec3 kTrimmerRest{-6, 0, 0};

    void onPress() override;
    static void describe(ClassInfo<CutNail>& c);

private:
    CutNail* nearestToFinger();
    void trim();
    void setOthers(bool on);
};

} // namespace pc
