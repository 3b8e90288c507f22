/*
 * Turns a note's paper kind and line spacing into line series, and blends the colour of their
 * edges.
 */
#include "model/ruling.h"

#include "model/note.h"

Ruling RulingOf(const Note& note) {
  Ruling r;
  const std::int64_t s = note.m_nLineSpacing;
  // ForEachRulingLine divides by the period, so zero must not get through.
  if (s < 1) return r;
  auto add = [&r](bool horizontal, std::int64_t period, std::int64_t offset, int weight) {
    r.series[r.count++] = RulingSeries{horizontal, period, offset, weight};
  };
  switch (note.m_nPaper) {
    case 1: add(true, 3 * s, 0, 1); break;
    case 2:
      // With s = 10: thin lines at 0 and 10, a thick one at 20, repeating every 30.
      add(true, 3 * s, 0, 1);
      add(true, 3 * s, s, 1);
      add(true, 3 * s, 2 * s, 3);
      break;
    case 3:
      add(true, s, 0, 1);
      add(false, s, 0, 1);
      break;
    case 4:
      add(true, 2 * s, 0, 1);
      add(false, s, 0, 1);
      break;
    default: break;
  }
  return r;
}

Color RulingEdgeColour(Color paper, Color lines) {
  Color out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int v = int((lines >> shift) & 0xFF), q = int((paper >> shift) & 0xFF);
    // The result stays between v and q, so no component spills into the next: 0 toward 255 gives
    // 63, 255 toward 0 gives 192.
    out |= Color(v + (q - v) / 4) << shift;
  }
  return out;
}
