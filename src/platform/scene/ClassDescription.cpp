/*
 * Finds an operation by exact name; the first match wins.
 */
#include "platform/scene/ClassDescription.h"

namespace pc {

const OpDesc* ClassDescription::op(std::string_view n) const {
    for (auto& o : ops)
        if (o.name == n) return &o;
    return nullptr;
}

} // namespace pc
