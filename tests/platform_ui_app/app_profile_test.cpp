/*
 * Checks how integers go through the profile file: where it lies, how it is laid out and what a
 * missing or malformed value gives. Each test has its own TempEnvironment, so the values start out
 * absent.
 */
#include "platform/ui/app_profile.h"

#include "temp_env.h"

#include <gtest/gtest.h>

namespace {

TEST(AppProfile, IntsLiveInTheOptionsSectionOfTheProfileFile) {
  TempEnvironment env;
  const std::string file = ProfileFilePath("Brindlewick", "scrivlet");
  EXPECT_EQ(file, env.ConfigDir() + "/Brindlewick/scrivlet.conf");

  EXPECT_EQ(ReadProfileInt(file, "Options", "auto_scroll_delay", 100), 100);
  ASSERT_TRUE(WriteProfileIntTo(file, "Options", "auto_scroll_delay", 250));
  ASSERT_TRUE(WriteProfileIntTo(file, "Options", "auto_scroll_length", -3));
  EXPECT_EQ(ReadProfileInt(file, "Options", "auto_scroll_delay", 100), 250);
  EXPECT_EQ(ReadProfileInt(file, "Options", "auto_scroll_length", 10), -3);
  // The key exists, but in another section, so the default of 7 comes back instead of 250.
  EXPECT_EQ(ReadProfileInt(file, "Other", "auto_scroll_delay", 7), 7);

  const std::string text = env.ReadFile(file);
  EXPECT_NE(text.find("[Options]\nauto_scroll_delay=250\nauto_scroll_length=-3\n"),
            std::string::npos)
      << text;
}

TEST(AppProfile, UnreadableValuesGiveTheDefault) {
  TempEnvironment env;
  const std::string file = ProfileFilePath("Brindlewick", "scrivlet");
  // The whole value must be a number that fits an int: 4294967296 is 2^32 and falls back to 5, as
  // does 12x with its trailing letter. Blanks around 42 are ignored, and 0x10 is read as
  // hexadecimal 16.
  const std::pair<std::string, int> cases[] = {
      {"abc", 5}, {"", 5}, {"4294967296", 5}, {"12x", 5}, {" 42 ", 42}, {"0x10", 16},
  };
  for (const auto& [stored, expected] : cases) {
    ASSERT_TRUE(WriteProfileStringTo(file, "Options", "v", stored));
    EXPECT_EQ(ReadProfileInt(file, "Options", "v", 5), expected) << stored;
  }
}

}  // namespace
