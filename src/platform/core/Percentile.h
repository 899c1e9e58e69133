#pragma once
// The p-th fraction (0 to 1) of a set of samples, nearest rank; 0 for none.
#include <algorithm>
#include <vector>

namespace pc {

template <class T>
T percentile(std::vector<T> v, double p) {
    if (v.empty()) return T(0);
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

} // namespace pc
