// Two commands timed in turn, A then B, over the iterations of a benchmark,
// with the ratio B / A taken pair by pair, so that the machine's drift
// between runs does not enter it.
#pragma once

#include <algorithm>
#include <vector>

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

struct PairedRuns {
  std::vector<double> a, b, ratio;

  void Add(double first, double second) {
    a.push_back(first);
    b.push_back(second);
    ratio.push_back(second / first);
  }
};
