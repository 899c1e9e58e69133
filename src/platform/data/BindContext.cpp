/*
 * Puts the place of a binding error into its message and queues object references for later.
 */
#include "platform/data/BindContext.h"

namespace pc {

std::string BindWhere::describe() const {
    std::string s = file;
    if (!object.empty()) s += ": object '" + object + "'";
    if (!prefab.empty()) s += " from " + prefab;
    if (!component.empty()) s += ", component '" + component + "'";
    if (!field.empty()) s += ", field '" + field + "'";
    return s;
}

void BindContext::error(const std::string& message) { errors_.push_back(where.describe() + ": " + message); }

// `where` is copied into the entry because the context moves on to other fields before the
// reference is resolved.
void BindContext::deferRef(std::string path, std::function<std::string(SceneObject&)> apply) {
    refs_.push_back({std::move(path), where, std::move(apply)});
}

} // namespace pc
