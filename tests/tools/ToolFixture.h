#pragma once
// A small activity scene for drag tool tests: a camera, "Click", the target "Puppy" with a
// collider, the hand "Indication", three drops, the bar with its background and the next
// button, "SoapLayer" and "stnh", and "bg" with a controller that records the step-done
// operations it is called with. Tools are made with every field they have wired to these.
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestEngine.h"

namespace pc::test {

// The activity controller stand-in on "bg": notes every step-done call.
class StepRecorder : public Behaviour {
public:
    static std::vector<std::string>* calls;
    void note(const char* op) { calls->push_back(op); }
    void ShoweWorkDone() { note("ShoweWorkDone"); }
    void SoapWorkDone() { note("SoapWorkDone"); }
    void PlauseCallingAfterDone() { note("PlauseCallingAfterDone"); }
    void ForDrinkingMilk() { note("ForDrinkingMilk"); }
    void Paintcomplte() { note("Paintcomplte"); }
    static void describe(ClassInfo<StepRecorder>& c) {
        c.op("ShoweWorkDone", &StepRecorder::ShoweWorkDone)
            .op("SoapWorkDone", &StepRecorder::SoapWorkDone)
            .op("PlauseCallingAfterDone", &StepRecorder::PlauseCallingAfterDone)
            .op("ForDrinkingMilk", &StepRecorder::ForDrinkingMilk)
            .op("Paintcomplte", &StepRecorder::Paintcomplte);
    }
};
inline std::vector<std::string>* StepRecorder::calls = nullptr;

struct ToolScene {
    static constexpr float kStep = 1.0f / 50.0f;
    static constexpr float kFrame = 1.0f / 60.0f;

    TestEngine t;
    std::vector<std::string> calls;
    SceneObject *camera, *click, *puppy, *hand, *drops, *barBg, *bar, *next, *soapLayer, *stnh, *bg, *third;

    ToolScene() {
        StepRecorder::calls = &calls;
        t.registry.add<StepRecorder>("StepRecorder");
        camera = &t.spawn("Main Camera");
        camera->setTag("MainCamera");
        camera->transform().setLocalPosition({0, 0, -10});
        camera->add<Camera>();
        click = &t.spawn("Click");
        click->add<AudioSource>().clip = AudioClip(&clickClip);
        puppy = &t.spawn("Puppy");
        puppy->add<BoxCollider2D>().size = {2, 2};
        puppy->add<SpriteRenderer>();
        hand = &t.spawn("Indication");
        hand->transform().setLocalPosition({6, 0, 0});
        drops = &t.spawn("Drops");
        for (int i = 0; i < 3; ++i) t.spawn("Drop" + std::to_string(i), drops).add<SpriteRenderer>().color = {0.2f, 0.5f, 1, 0};
        barBg = &t.spawn("BarBg");
        barBg->setActiveSelfDormant(false);
        bar = &t.spawn("Bar");
        auto& br = bar->add<SpriteRenderer>();
        br.drawMode = SpriteDrawMode::Sized;
        br.size = {0, 0.35f};
        next = &t.spawn("NextBtn");
        next->setActiveSelfDormant(false);
        soapLayer = &t.spawn("SoapLayer");
        soapLayer->add<SpriteRenderer>().color = {1, 1, 1, 1};
        stnh = &t.spawn("stnh");
        stnh->add<SpriteRenderer>().color = {1, 1, 1, 1};
        bg = &t.spawn("bg");
        bg->add<StepRecorder>();
        third = &t.spawn("Third");
        third->transform().setLocalScale({0.2f, 0.2f, 0.2f});
    }

    // A tool object at (-4, 0): a trigger box, a sprite (order 5), child 0 and child 1 with
    // particle systems (child 1 also an animator), a looping sound; every field wired.
    template <class T>
    T& tool(const std::string& name = "Tool") {
        SceneObject& o = t.spawn(name);
        o.transform().setLocalPosition({-4, 0, 2});
        auto& c = o.add<BoxCollider2D>();
        c.isTrigger = true;
        o.add<SpriteRenderer>().sortingOrder = 5;
        for (int i = 0; i < 2; ++i) {
            SceneObject& k = t.spawn(name + "Fx" + std::to_string(i), &o);
            k.add<ParticleSystem>().sortingOrder = 7;
            if (i == 1) k.add<Animator>().setEnabled(false);
        }
        auto& sound = o.add<AudioSource>();
        sound.loop = true;
        sound.clip = AudioClip(&loopClip);
        o.add<Animator>().setEnabled(false);
        T& tool = o.add<T>();
        tool.AllowToDrag = true;
        tool.SecondObject = puppy;
        if constexpr (requires { tool.Indication; }) tool.Indication = hand;
        if constexpr (requires { tool.Alldrops; }) tool.Alldrops = drops;
        if constexpr (requires { tool.Loading; }) tool.Loading = barBg;
        if constexpr (requires { tool.LoadingBar; }) tool.LoadingBar = bar;
        if constexpr (requires { tool.NextBtn; }) tool.NextBtn = next;
        if constexpr (requires { tool.ToolSound; }) tool.ToolSound = &sound;
        if constexpr (requires { tool.ThirdObject; }) tool.ThirdObject = third;
        if constexpr (requires { tool.LastPosition; }) tool.LastPosition = {5, -3, 0};
        if constexpr (requires { tool.InitialPosition; }) tool.InitialPosition = {1, 1, 0};
        return tool;
    }
    void awaken() { t.awaken(); }

    Vec2 screenOf(Vec3 world) { return t.engine->mainCamera()->worldToScreenPoint(world).xy(); }
    void pressAt(Vec3 world) {
        const Vec2 p = screenOf(world);
        t.engine->input().mouseMove(p);
        t.engine->input().mouseDown(p);
        t.frames(1, kFrame);
    }
    void moveTo(Vec3 world) {
        t.engine->input().mouseMove(screenOf(world));
        t.frames(1, kFrame);
    }
    void release() {
        t.engine->input().mouseUp(t.engine->input().mousePosition());
        t.frames(1, kFrame);
    }
    // Physics steps of exactly one fixed step each.
    void steps(int n) { t.frames(n, kStep); }
    // A new contact: the object is put on `on` for one step and taken away for one step.
    void touchAndLeave(SceneObject& o, SceneObject& on) {
        const Vec3 back = o.transform().position();
        o.transform().setPosition(on.transform().position());
        steps(1);
        o.transform().setPosition(back);
        steps(1);
    }
    float dropAlpha(int i = 0) { return drops->child(i).get<SpriteRenderer>().color.a; }
    float barWidth() { return bar->get<SpriteRenderer>().drawSize().x; }

    AssetInfo loopClip{"audio/loop.wav", "", 0, 0, 2.0f};
    AssetInfo clickClip{"audio/click.wav", "", 0, 0, 0.06f};
};

} // namespace pc::test
