// Values taken one after another from the front of a fuzz input; once it is
// used up, every value is 0. The pickers favour what breaks arithmetic:
// values next to the edges of the int32 plane, extreme doubles, NaN.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <limits>

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

  bool Empty() const { return m_size == 0; }

  std::uint8_t Byte() {
    if (m_size == 0) return 0;
    --m_size;
    return *m_data++;
  }

  // bytes (1 to 8), little-endian
  std::uint64_t Bits(int bytes) {
    std::uint64_t v = 0;
    for (int k = 0; k < bytes; ++k) v |= std::uint64_t(Byte()) << (8 * k);
    return v;
  }

  // Near 0, anywhere, or within 255 of either edge of the plane.
  std::int32_t Coordinate() {
    switch (Byte() % 4) {
      case 0: return std::int8_t(Byte());
      case 1: return std::int16_t(Bits(2));
      case 2: return std::int32_t(std::uint32_t(Bits(4)));
      default: {
        const std::uint8_t b = Byte();
        return b & 1 ? std::numeric_limits<std::int32_t>::max() - (b >> 1)
                     : std::numeric_limits<std::int32_t>::min() + (b >> 1);
      }
    }
  }

  // A plain ratio, a signed power of two, a special value, or any bits.
  double Real() {
    switch (Byte() % 4) {
      case 0: return double(std::int16_t(Bits(2))) / double(1 + Byte());
      case 1: {
        const std::uint8_t b = Byte();
        const double p = std::ldexp(1.0, int(b >> 1) - 64);
        return b & 1 ? -p : p;
      }
      case 2: {
        constexpr double kSpecial[] = {0.0, -0.0, std::numeric_limits<double>::infinity(),
                                       -std::numeric_limits<double>::infinity(),
                                       std::numeric_limits<double>::quiet_NaN(), 0.00001,
                                       std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max(),
                                       0.5, 1.0, 2.0};
        return kSpecial[Byte() % (sizeof kSpecial / sizeof kSpecial[0])];
      }
      default: {
        const std::uint64_t bits = Bits(8);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
      }
    }
  }

 private:
  const std::uint8_t* m_data;
  std::size_t m_size;
};
