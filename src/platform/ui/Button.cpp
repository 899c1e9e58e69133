/*
 * Turns click bindings from scene data into component operations and runs them when a button is
 * clicked. Reading has two stages: the shape and the argument are checked at once, while the
 * target object and its operation are looked up in a callback handed to ctx.deferRef(). Only that
 * callback fills in the binding, so the functions that use bindings test the pointers first.
 * click() sends the results through the host's callback boundary.
 */
#include "platform/ui/Button.h"

#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/CallbackBoundary.h"
#include "platform/scene/SceneHost.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace pc {

bool FieldCodec<ClickBinding>::read(const DataNode& n, ClickBinding& out, BindContext& ctx) {
    auto target = n.get("target");
    auto call = n.get("call");
    if (n.kind() != DataNode::Kind::Object || !target || target->kind() != DataNode::Kind::String || !call ||
        call->kind() != DataNode::Kind::String) {
        ctx.error("a click binding is {\"target\": \"object path\", \"call\": \"Operation\", \"arg\": ...}, got " + n.dump());
        return false;
    }
    // A misspelt key such as "args" is an error here; otherwise the binding would be accepted and
    // its argument silently lost.
    for (auto& k : n.keys())
        if (k != "target" && k != "call" && k != "arg") {
            ctx.error("unknown key '" + k + "' in a click binding");
            return false;
        }
    // Without an "arg" key this keeps OpArg's default kind, which must then equal the kind the
    // operation declares.
    OpArg arg;
    if (auto a = n.get("arg")) {
        switch (a->kind()) {
        case DataNode::Kind::Int:
            if (!FieldCodec<int>::read(*a, arg.i, ctx)) return false;
            arg.kind = OpArg::Kind::Int, arg.f = float(arg.i);
            break;
        case DataNode::Kind::Float:
            if (!FieldCodec<float>::read(*a, arg.f, ctx)) return false;
            arg.kind = OpArg::Kind::Float;
            break;
        case DataNode::Kind::Bool: arg.kind = OpArg::Kind::Bool, arg.b = a->asBool(); break;
        case DataNode::Kind::String: arg.kind = OpArg::Kind::String, arg.s = a->asString(); break;
        default: ctx.error("a click argument is a number, a boolean or a string"); return false;
        }
    }
    const std::string op = call->asString();
    // `out` is captured by reference, op and arg by copy, so the binding must stay at the same
    // address until this has run. The returned string is the error text, empty on success.
    ctx.deferRef(target->asString(), [&out, op, arg](SceneObject& o) -> std::string {
        std::vector<std::string> known;
        for (auto& c : o.components()) {
            if (!c->descriptor()) continue;
            if (const OpDesc* d = c->descriptor()->op(op)) {
                // A whole number also serves an operation that takes a float: 3 was stored above
                // as i = 3 and f = 3.0, and its kind becomes Float below. A fraction for an int
                // operation is refused. The first component that has the operation decides; later
                // ones are not tried.
                const bool fits = d->arg == arg.kind || (d->arg == OpArg::Kind::Float && arg.kind == OpArg::Kind::Int);
                if (!fits) return "operation '" + op + "' of " + c->className() + " takes a different argument";
                out.target = c.get();
                out.op = d;
                out.arg = arg;
                if (d->arg == OpArg::Kind::Float) out.arg.kind = OpArg::Kind::Float;
                return {};
            }
            for (auto& d : c->descriptor()->ops) known.push_back(d.name);
        }
        std::string msg = "no component of '" + o.path() + "' has an operation '" + op + "'";
        if (auto s = suggestName(op, known); !s.empty()) msg += "; did you mean '" + s + "'?";
        return msg;
    });
    return true;
}

void runClickBindings(CallbackBoundary& callbacks, const std::vector<ClickBinding>& bindings) {
    // clearDead() nulls the target of a binding but leaves its op, so both are tested.
    for (auto& b : bindings)
        if (b.target && b.op) callbacks.callOperation(*b.target, b.op->name, b.arg);
}

void clickSceneTargets(const std::vector<ClickBinding>& bindings, SceneTargets& out) {
    // Works from the operation and its argument alone, so a binding whose target has been cleared
    // still reports its scenes.
    for (auto& b : bindings)
        if (b.op && b.op->argLoads && b.arg.kind == OpArg::Kind::Int) b.op->argLoads(b.arg.i, out);
}

void Button::click() {
    if (clickSound) service<AudioService>().start(clickSound, false, 1);
    runClickBindings(world().host().callbacks(), onClick);
    for (size_t i = 0; i < listeners.size(); ++i) listeners[i]();
}

void Button::describe(ClassInfo<Button>& c) {
    c.field("interactable", &Button::interactable)
        .field("onClick", &Button::onClick)
        .field("normalColor", &Button::normalColor)
        .field("pressedColor", &Button::pressedColor)
        .field("disabledColor", &Button::disabledColor)
        .field("clickSound", &Button::clickSound)
        .loadsFrom([](const Button& b, SceneTargets& t) { clickSceneTargets(b.onClick, t); });
}

} // namespace pc
