#pragma once
// The p-th fraction (0 to 1) of a set of samples, nearest rank; 0 for none.
#include <algorithm>
#include <vector>

namespace pc::bench {

inline double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

} // namespace pc::bench
