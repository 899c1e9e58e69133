/*
 * Answers look-ups of classes and fields, and gathers what a descriptor's fields and scene lists
 * say about a component. Registry owns each descriptor through its name map, while the type map
 * points at the same object. Look-ups match letter for letter; suggestName alone tolerates a near
 * miss.
 */
#include "platform/data/Registry.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace pc {

const FieldDesc* ClassDescriptor::field(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

void ClassDescriptor::clearDeadReferences(Component& c) const {
    for (auto& f : fields)
        if (f.clearDead) f.clearDead(c);
}

bool ClassDescriptor::hasReferences() const {
    return std::any_of(fields.begin(), fields.end(), [](const FieldDesc& f) { return bool(f.clearDead); });
}

void ClassDescriptor::sceneTargets(const Component& c, SceneTargets& out) const {
    for (int i : loadsIndices) out.index(i);
    for (auto& n : loadsNames) out.name(n);
    if (loadsFromData) loadsFromData(c, out);
}

namespace {
// Fewest insertions, deletions and replacements turning `a` into `b`, ignoring case: "shower" and
// "Shower" are 0 apart. Two rows of the table suffice, as a row needs just the one before.
size_t editDistance(std::string_view a, std::string_view b) {
    std::vector<size_t> prev(b.size() + 1), cur(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) prev[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        cur[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (same ? 0 : 1)});
        }
        std::swap(prev, cur);
    }
    return prev[b.size()];
}
} // namespace

std::string suggestName(std::string_view name, const std::vector<std::string>& candidates) {
    std::string best;
    // One past the largest distance accepted: 2 edits for names under 12 letters, 3 from 12 to 15.
    // On a tie the earlier candidate stays.
    size_t bestDistance = std::max<size_t>(2, name.size() / 4) + 1;
    for (auto& c : candidates) {
        const size_t d = editDistance(name, c);
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}

ClassDescriptor& Registry::insert(std::unique_ptr<ClassDescriptor> d) {
    if (byName_.count(d->name)) throw std::logic_error("class registered twice: " + d->name);
    // Taken before the move below empties `d`; the heap object stays put, so this pointer remains
    // valid.
    ClassDescriptor* raw = d.get();
    byType_[raw->type] = raw;
    byName_[raw->name] = std::move(d);
    return *raw;
}

const ClassDescriptor* Registry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ClassDescriptor* Registry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> Registry::names() const {
    std::vector<std::string> n;
    for (auto& [k, v] : byName_) n.push_back(k);
    return n;
}

} // namespace pc
