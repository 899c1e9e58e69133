/*
 * Keeps a duplicate-free list of reset functions, built on first use, and runs them in the order
 * they were registered.
 */
#include "platform/core/ClassState.h"

#include <algorithm>
#include <vector>

namespace pc {
namespace {
std::vector<void (*)()>& resets() {
    static std::vector<void (*)()> r;
    return r;
}
} // namespace

void ClassState::add(void (*reset)()) {
    auto& r = resets();
    if (std::find(r.begin(), r.end(), reset) == r.end()) r.push_back(reset);
}

void ClassState::resetAll() {
    for (auto* f : resets()) f();
}

} // namespace pc
