#pragma once
// The shared controller of the two spawning mini games (balloons, falling dogs): a start
// pop-up for 2 s, then one spawn a second from a list of templates while the game state's p1
// says a mini game is in play, a progress bar that grows and shrinks by 0.27, and the next
// button once the bar reaches 2.85.
#include <vector>

#include "platform/core/Vec.h"
#include "platform/data/Registry.h"
#include "platform/scene/Behaviour.h"

namespace pc {

class BarMiniGame : public Behaviour {
public:
    SceneObject* FillingBar = nullptr;   // sprite renderer in sized mode; width is the score
    std::vector<SceneObject*> Objs;      // templates to copy
    SceneObject* point = nullptr;        // spawn point; its height starts each copy
    SceneObject* Next = nullptr;         // next button, shown when the bar is full
    SceneObject* PopUp = nullptr;        // start pop-up with an animator

    static constexpr float kStep = 0.27f;
    static constexpr float kFull = 2.85f;
    static constexpr float kFullWidth = 2.87f;

    void onCreate() override;
    void onUpdate() override;
    void step();
    void Step1();
    void step2();
    void IncrementOFBar();
    void DecrementOFBar();

    static void describe(ClassInfo<BarMiniGame>& c);

protected:
    // How many templates are drawn from, and where along x the next copy goes.
    virtual int templateCount() const = 0;
    virtual float spawnX() = 0;
    float barWidth() const;
    void setBarWidth(float w);
};

} // namespace pc
