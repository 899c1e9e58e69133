#pragma once
// The dress-up: four category buttons (shirts, shoes, glasses, hats) each open their item
// grid; an item button dresses the puppy by giving the category's clothing slot (a skinned
// sprite mesh on the puppy's rig) the item's mesh and making it opaque. Once every category
// has had an item the cheer plays and the next button shows; it stores "Button6" and goes back
// to the selection screen through the loading screen. The hint hand shows the next category
// still bare, then the first item of its opened grid, then the next button.
#include <cstdint>
#include <vector>

#include "activities/ChoiceHint.h"
#include "platform/data/Assets.h"
#include "platform/data/Registry.h"
#include "platform/scene/Behaviour.h"

namespace pc {

class DressUpScene : public Behaviour, public ChoiceProgress {
public:
    SceneObject* OptionalGrid = nullptr;    // children 0..3: the item grids; an opening animator
    std::vector<Mesh> ShirtsList;           // back halves of the shirts
    std::vector<Mesh> ShirtsFrontList;      // front halves, same indices
    std::vector<Mesh> ShoeList;
    std::vector<Mesh> GlassesList;
    std::vector<Mesh> HatList;
    SceneObject* ShirtsBack = nullptr;
    SceneObject* ShirtsFront = nullptr;
    SceneObject* Shoe = nullptr;
    SceneObject* Glasses = nullptr;
    SceneObject* Hats = nullptr;
    SceneObject* NextSceneBtn = nullptr;

    static constexpr int kCategories = 4;
    static inline const Color kDressed{1, 1, 1, 1};

    void onCreate() override;
    void onUpdate() override;
    void MainGridBtbCalling(int temp);
    void OptionalGridBTnCalling(int temp);
    void NextsceneCalling();

    int openCategory() const { return choice; }
    bool dressed(int category) const;
    bool chosen(int category) const override { return dressed(category); }
    SceneObject* finalButton() const override { return NextSceneBtn; }
    bool choosing() const override;
    SceneObject* begunStep() const override;
    static void describe(ClassInfo<DressUpScene>& c);

private:
    int32_t choice = 0;
    bool a1 = false, a2 = false, a3 = false, a4 = false;   // shirts, shoes, glasses, hats chosen
    bool chek = true;                                      // the completion is still to come
};

} // namespace pc
