// The two auto-scroll options in the profile.
#include "platform/ui/app_profile.h"
#include "shell_fixture.h"
#include "view/app_options.h"

namespace {

// Runs the program against its profile file and compares the stored numbers with those in
// g_options. A missing entry reads as -1, which matches none of the expected values.
int Stored(const std::string& file, const char* entry) {
  return ReadProfileInt(file, "Options", entry, -1);
}

TEST_F(ShellTest, TheFirstStartWritesBothDefaults) {
  Start();
  const std::string file = m_pApp->GetProfileFile();
  EXPECT_EQ(std::filesystem::path(file).parent_path().filename(), "Brindlewick");
  EXPECT_EQ(Stored(file, "auto_scroll_delay"), 100);
  EXPECT_EQ(Stored(file, "auto_scroll_length"), 10);
  EXPECT_EQ(g_options.auto_scroll_delay, 100);
  EXPECT_EQ(g_options.auto_scroll_length, 10);
}

TEST_F(ShellTest, EditedValuesAreTakenAtTheNextStartAndKept) {
  Start();
  const std::string file = m_pApp->GetProfileFile();
  Stop();
  // The edit falls between two runs, so g_options shows 250 and 3 only if the second start takes
  // them from the file; the defaults are 100 and 10.
  ASSERT_TRUE(WriteProfileIntTo(file, "Options", "auto_scroll_delay", 250));
  ASSERT_TRUE(WriteProfileIntTo(file, "Options", "auto_scroll_length", 3));
  Start();
  EXPECT_EQ(g_options.auto_scroll_delay, 250);
  EXPECT_EQ(g_options.auto_scroll_length, 3);
  Stop();
  EXPECT_EQ(Stored(file, "auto_scroll_delay"), 250);
  EXPECT_EQ(Stored(file, "auto_scroll_length"), 3);
}

}  // namespace
