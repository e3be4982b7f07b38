#pragma once

#include <algorithm>
#include <vector>

// A benchmark's rounds: the best (the round least disturbed by the rest of the machine) and
// the median.
inline double best(const std::vector<double>& values) {
    return *std::min_element(values.begin(), values.end());
}

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}
