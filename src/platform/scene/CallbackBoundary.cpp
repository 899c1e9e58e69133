/*
 * Carries out calls by operation name and keeps the tally of failed lookups. A named call goes
 * through invoke(), so whatever ends it is recorded here: a Missing is counted, another exception
 * is only logged.
 */
#include "platform/scene/CallbackBoundary.h"

#include "platform/core/Log.h"
#include "platform/scene/ClassDescription.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace pc {

// False means either that the class has no such operation or that the operation ended early.
bool CallbackBoundary::callOperation(Component& c, std::string_view op, const OpArg& arg) {
    const ClassDescription* d = c.descriptor();
    const OpDesc* o = d ? d->op(op) : nullptr;
    if (!o) {
        Log::error("no operation '" + std::string(op) + "' on " + c.className() + " of \"" + c.object().name() + "\"");
        return false;
    }
    // A copy is converted because the caller's argument is const: int 3 reaches a float operation
    // as 3.0, and float 2.9 reaches an int one as 2.
    OpArg a = arg;
    if (o->arg == OpArg::Kind::Float && a.kind == OpArg::Kind::Int) a.f = float(a.i);
    if (o->arg == OpArg::Kind::Int && a.kind == OpArg::Kind::Float) a.i = int(a.f);
    return invoke(c, o->name.c_str(), [&] { o->call(c, a); });
}

uint64_t CallbackBoundary::missingCount() const {
    uint64_t n = 0;
    for (auto& m : missing_) n += m.count;
    return n;
}

void CallbackBoundary::recordMissing(Component& c, const char* operation, const std::string& what) {
    const std::string cls = c.className();
    Log::debug(cls + "." + operation + " on \"" + c.object().name() + "\" ended: missing " + what);
    // Repeats of the same lookup, class and operation share an entry, so a callback failing every
    // frame raises a count instead of growing the list.
    for (auto& m : missing_)
        if (m.object == what && m.className == cls && m.operation == operation) {
            ++m.count;
            return;
        }
    missing_.push_back({what, cls, operation, 1});
}

void CallbackBoundary::recordFailure(Component& c, const char* operation, const char* what) {
    Log::error(c.className() + "." + operation + " on \"" + c.object().name() + "\" failed: " + what);
}

} // namespace pc
