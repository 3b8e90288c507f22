#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/gdi/pixel_rows.h"
#include "platform/gdi/pixel_surface.h"

namespace {

// Every 5-6-5 value, from every start offset within a vector and with every
// tail length, so that both the vector bodies and the leftover pixels are
// checked against the one-pixel rule.
TEST(PixelRows, WideningMatchesThePixelRuleForEveryValueAndAlignment) {
  std::vector<std::uint16_t> src(65536 + 64);
  for (size_t i = 0; i < src.size(); ++i) src[i] = static_cast<std::uint16_t>(i);
  std::vector<std::uint32_t> out(src.size() + 64);
  WidenRow565(src.data(), out.data(), 65536);
  for (int v = 0; v < 65536; ++v)
    ASSERT_EQ(out[static_cast<size_t>(v)], Rgb565ToXrgb(static_cast<std::uint16_t>(v))) << "value " << v;
  for (int start = 0; start < 17; ++start) {
    for (int n = 0; n < 40; ++n) {
      std::fill(out.begin(), out.end(), 0x12345678u);
      WidenRow565(src.data() + 1000 + start, out.data() + start, n);
      for (int i = 0; i < n + 20; ++i) {
        const std::uint32_t want =
            i < n ? Rgb565ToXrgb(src[static_cast<size_t>(1000 + start + i)]) : 0x12345678u;
        ASSERT_EQ(out[static_cast<size_t>(start + i)], want) << "start " << start << " length " << n << " pixel " << i;
      }
      if (start > 0) {
        ASSERT_EQ(out[static_cast<size_t>(start - 1)], 0x12345678u) << "nothing before the row";
      }
    }
  }
}

TEST(PixelRows, FillWritesExactlyTheRowForEveryKindOfValue) {
  // Values whose two bytes match and values whose bytes differ.
  const std::uint16_t values[] = {0xFFFF, 0x0000, 0x1212, 0x001F, 0xF800, 0xABCD};
  std::vector<std::uint16_t> row(200);
  for (const std::uint16_t value : values) {
    for (int start = 0; start < 17; ++start) {
      for (int n = 0; n < 70; n += (n < 20 ? 1 : 7)) {
        std::fill(row.begin(), row.end(), std::uint16_t{0x5A5B});
        FillRow16(row.data() + start, n, value);
        for (int i = 0; i < 150; ++i) {
          const bool inside = i >= start && i < start + n;
          ASSERT_EQ(row[static_cast<size_t>(i)], inside ? value : 0x5A5B)
              << "value " << value << " start " << start << " length " << n << " index " << i;
        }
      }
    }
  }
}

}  // namespace
