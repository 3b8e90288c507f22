// Every fuzz target on its seeds and on every input kept in crashes/TARGET/
// after it once broke the target: each must now hold its properties, and
// the sanitizers of the test build watch for undefined behaviour.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/seeds/fuzz_seeds.h"
#include "fuzz/targets/fuzz_target.h"

namespace fs = std::filesystem;

namespace {

struct NamedInput {
  std::string name;
  std::vector<std::uint8_t> bytes;
};

std::vector<NamedInput> InputsOf(const FuzzTargetEntry& target) {
  std::vector<NamedInput> inputs;
  for (FuzzSeed& seed : MakeFuzzSeeds())
    if (seed.folder == target.seeds) inputs.push_back({"seed " + seed.name, std::move(seed.bytes)});
  auto add = [&inputs](const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    inputs.push_back({path.string(),
                      std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())});
  };
  const fs::path crashes = fs::path(SCRIVLET_CRASH_DIR) / target.name;
  if (fs::is_directory(crashes))
    for (const auto& entry : fs::directory_iterator(crashes)) add(entry.path());
  // The damaged and crash notes other tests keep.
  if (std::string(target.seeds) == "notes")
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(SCRIVLET_SOURCE_DIR) / "tests"))
      if (entry.path().extension() == ".qin") add(entry.path());
  return inputs;
}

class FuzzRegression : public testing::TestWithParam<FuzzTargetEntry> {};

TEST_P(FuzzRegression, HoldsOnSeedsAndPastCrashes) {
  const std::vector<NamedInput> inputs = InputsOf(GetParam());
  ASSERT_FALSE(inputs.empty()) << "no seeds for " << GetParam().name;
  for (const NamedInput& input : inputs) {
    try {
      GetParam().run(input.bytes.data(), input.bytes.size());
    } catch (const FuzzFailure& failure) {
      ADD_FAILURE() << GetParam().name << ", " << input.name << ": " << failure.what();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegression, testing::ValuesIn(kFuzzTargets),
                         [](const testing::TestParamInfo<FuzzTargetEntry>& target) { return std::string(target.param.name); });

}  // namespace
