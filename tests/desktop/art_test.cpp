#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct PngSize {
  uint32_t nWidth = 0;
  uint32_t nHeight = 0;
};

// Width and height from the IHDR chunk, which a PNG file must start with.
bool ReadPngSize(const std::string& path, PngSize& size) {
  std::ifstream in(path, std::ios::binary);
  std::array<unsigned char, 24> head{};
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) {
    return false;
  }
  static constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(kSignature.begin(), kSignature.end(), head.begin()) ||
      std::string(head.begin() + 12, head.begin() + 16) != "IHDR") {
    return false;
  }
  auto be32 = [&](size_t at) {
    return uint32_t{head[at]} << 24 | uint32_t{head[at + 1]} << 16 | uint32_t{head[at + 2]} << 8 | head[at + 3];
  };
  size = {be32(16), be32(20)};
  return true;
}

// The toolbar cuts its strips into seven images of a fixed size (its HiDPI
// twins twice as large each way, else they are not used), and the icon theme
// expects every icon to be as large as the folder it is installed in.
TEST(Art, ImagesHaveTheSizesTheirUsersExpect) {
  struct Case {
    std::string file;
    uint32_t nWidth, nHeight;
  };
  std::vector<Case> cases = {{"toolbar128.png", 7 * 32, 32},
                             {"toolbar136.png", 7 * 16, 15},
                             {"toolbar128@2x.png", 2 * 7 * 32, 2 * 32},
                             {"toolbar136@2x.png", 2 * 7 * 16, 2 * 15}};
  for (uint32_t n : {16, 22, 24, 32, 48, 64, 128, 256}) {
    cases.push_back({"scrivlet-" + std::to_string(n) + ".png", n, n});
    cases.push_back({"application-x-scrivlet-note-" + std::to_string(n) + ".png", n, n});
  }
  for (const Case& c : cases) {
    PngSize size;
    ASSERT_TRUE(ReadPngSize(std::string(SCRIVLET_SOURCE_DIR) + "/app/resources/" + c.file, size)) << c.file;
    EXPECT_EQ(size.nWidth, c.nWidth) << c.file;
    EXPECT_EQ(size.nHeight, c.nHeight) << c.file;
  }
}

}  // namespace
