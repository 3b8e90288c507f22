// Whole-row pixel work shared by the device contexts: filling a row with one
// 16-bit value and widening 5-6-5 rows to 32 bits. Both run over every pixel
// of a repaint, so they have hand-vectorised forms chosen at run time.
#pragma once

#include <cstddef>
#include <cstdint>

// d[0 .. n) = value.
void FillRow16(std::uint16_t* d, std::ptrdiff_t n, std::uint16_t value);
// d[i] = Rgb565ToXrgb(s[i]) for i in [0, n).
void WidenRow565(const std::uint16_t* s, std::uint32_t* d, int n);
