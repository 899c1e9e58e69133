#pragma once
// A forward Fisher-Yates shuffle: entry i swaps with one drawn from i to the end, so every
// order is equally likely and an entry may stay where it was.
#include <utility>
#include <vector>

#include "platform/core/Random.h"

namespace pc {

template <class T>
void shuffleForward(std::vector<T>& v, Random& random) {
    const int n = int(v.size());
    for (int i = 0; i < n; ++i) std::swap(v[size_t(i)], v[size_t(random.range(i, n))]);
}

} // namespace pc
