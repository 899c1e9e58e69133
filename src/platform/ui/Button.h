#pragma once
// A UI button: pressed and released over it while interactable and enabled, it plays its click
// sound (when it has one and there is a sound device) and calls its click bindings, each an
// operation of a component on a target object with an optional argument. Its colours tint the
// graphic on the same object: normal, pressed while held, disabled while not interactable.
#include <functional>
#include <string>
#include <vector>

#include "platform/data/Assets.h"
#include "platform/data/Registry.h"
#include "platform/scene/Component.h"

namespace pc {

struct ClickBinding {
    Component* target = nullptr;   // the component that has the operation
    const OpDesc* op = nullptr;
    OpArg arg;
};

template <>
struct FieldCodec<ClickBinding> {
    static constexpr bool kHoldsReferences = true;
    static const char* typeName() { return "click binding"; }
    static bool read(const DataNode& n, ClickBinding& out, BindContext& ctx);
    static void clearDead(ClickBinding& b) {
        if (b.target && (b.target->destroying() || b.target->object().destroying())) b.target = nullptr;
    }
};

class CallbackBoundary;
// Calls each binding's operation on its target through the callback boundary, in order (a
// binding left unresolved is skipped).
void runClickBindings(CallbackBoundary& callbacks, const std::vector<ClickBinding>& bindings);
// The scenes the bindings' arguments make their operations load (OpDesc::argLoads).
void clickSceneTargets(const std::vector<ClickBinding>& bindings, SceneTargets& out);

class Button : public Component {
public:
    bool interactable = true;
    std::vector<ClickBinding> onClick;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.85f, 0.85f, 0.85f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.75f};
    AudioClip clickSound;
    // Code that runs on a click after the bindings (buttons the engine makes itself).
    std::vector<std::function<void()>> listeners;

    // Runs the click bindings (what a completed press does).
    void click();
    bool isPressed() const { return pressed_; }
    void setPressed(bool p) { pressed_ = p; }

    static void describe(ClassInfo<Button>& c);

private:
    bool pressed_ = false;
};

} // namespace pc
