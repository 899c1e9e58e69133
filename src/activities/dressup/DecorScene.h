#pragma once
// The decoration of the repaired dog house: four buttons each start the placing animation of
// their item (meal plate, hut plate, dog tag, flag) and stop their own attention animation.
// Once all four are placed the cheer plays and the next button shows; it stores "Button5" and
// goes back to the selection screen through the loading screen. The hint hand shows the next
// item still to place, waits while an item is being placed, then shows the next button.
#include "activities/ChoiceHint.h"
#include "platform/data/Registry.h"
#include "platform/engine/EngineScript.h"

namespace pc {

class DecorScene : public EngineScript, public ChoiceProgress {
public:
    SceneObject* mealPlate = nullptr;
    SceneObject* huttplate = nullptr;
    SceneObject* Flag = nullptr;
    SceneObject* DogTag = nullptr;
    SceneObject* NextBtn = nullptr;

    void onCreate() override;
    void onUpdate() override;
    void btnCalling(int temp);
    void nextSceneCAlling();

    bool placed(int item) const;
    bool chosen(int item) const override { return placed(item); }
    SceneObject* finalButton() const override { return NextBtn; }
    bool choosing() const override;
    static void describe(ClassInfo<DecorScene>& c);

private:
    bool a1 = false, a2 = false, a3 = false, a4 = false;   // meal plate, hut plate, dog tag, flag
    bool chek = false;                                     // the next button has been shown
};

} // namespace pc
