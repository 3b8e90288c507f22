// The geometry of the paper's ruling in note units: which families of lines a
// paper kind has, where each line lies, and the colour of a line's soft edge.
// The window and the exports draw from it.
#pragma once

#include <cstdint>

#include "model/geometry.h"

class Note;

// Lines at offset + k * period (every integer k), horizontal (positions are y)
// or vertical (positions are x); weight 3 is the thick elementary line.
struct RulingSeries {
  bool horizontal = true;
  std::int64_t period = 1;
  std::int64_t offset = 0;
  int weight = 1;
};

// At most three series, in the order the ruling is drawn.
struct Ruling {
  RulingSeries series[3];
  int count = 0;
};

// Empty for blank paper, an unknown kind or a spacing below one unit.
Ruling RulingOf(const Note& note);

// Calls f(position) for every line of the series in [from, to], in order.
template <typename F>
void ForEachRulingLine(const RulingSeries& s, std::int64_t from, std::int64_t to, F&& f) {
  const std::int64_t d = from - s.offset;
  std::int64_t k = d / s.period;  // truncated; the first k with a line at or after from
  if (k * s.period < d) ++k;
  for (std::int64_t at = s.offset + k * s.period; at <= to; at += s.period) f(at);
}

// The wider first pass of a line is its colour a quarter of the way toward the
// paper (each component truncating toward zero).
Color RulingEdgeColour(Color paper, Color lines);
