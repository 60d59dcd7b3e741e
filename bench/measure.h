// What the measurements share: a stopwatch, the median and the fastest run, and the line through which run.py
// gets a figure.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace zentor {

template <typename Work>
double MillisecondsOf(Work work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

template <typename Measure>
double MedianOf(int times, Measure measure) {
  std::vector<double> samples;
  for (int round = 0; round < times; ++round) samples.push_back(measure(round));
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

// The fastest of a few runs: what the work costs, without what the rest of the machine adds to it now and
// then.
template <typename Work>
double FastestOf(int times, Work work) {
  double fastest = MillisecondsOf(work);
  for (int round = 1; round < times; ++round) fastest = std::min(fastest, MillisecondsOf(work));
  return fastest;
}

inline void Report(const char* name, double value) { std::printf("figure %s %f\n", name, value); }

}  // namespace zentor
