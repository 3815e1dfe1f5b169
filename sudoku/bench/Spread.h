#pragma once
// Median, 99th percentile and maximum of a run's samples, as the sudoku benchmarks report them.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace sudoku::bench {

struct Spread {
    double median = 0, p99 = 0, max = 0;
};

inline Spread spreadOf(std::vector<double> v)
{
    Spread s;
    if (v.empty())
        return s;
    std::sort(v.begin(), v.end());
    s.median = v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    s.p99 = v[std::min(v.size() - 1, std::size_t(double(v.size()) * 0.99))];
    s.max = v.back();
    return s;
}

} // namespace sudoku::bench
