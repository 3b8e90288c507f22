// The main of a test program that runs on a screen of device pixel ratio
// SCRIVLET_TEST_RATIO: Qt takes the ratio from the environment, so it is set
// before any test starts the program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  const std::string ratio = std::to_string(SCRIVLET_TEST_RATIO);
  setenv("QT_SCALE_FACTOR", ratio.c_str(), 1);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
