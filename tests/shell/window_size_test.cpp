// The main window's size between two starts.
#include "app/shell/window_size.h"
#include "platform/ui/app_profile.h"
#include "shell_fixture.h"

namespace {

TEST_F(ShellTest, TheWindowSizeIsKeptAndFallsBackToPortrait) {
  Start();
  EXPECT_EQ(LoadMainClientSize(*m_pApp), kFirstClientSize);

  SaveMainClientSize(*m_pApp, SIZE{700, 500});
  EXPECT_EQ(LoadMainClientSize(*m_pApp), (SIZE{700, 500}));

  // A size nobody could work in is not taken.
  SaveMainClientSize(*m_pApp, SIZE{3, 500});
  EXPECT_EQ(LoadMainClientSize(*m_pApp), kFirstClientSize);

  SetClientSize(*Frame(), SIZE{360, 420});
  RECT client{};
  Frame()->GetClientRect(&client);
  EXPECT_EQ(client.right - client.left, 360);
  EXPECT_EQ(client.bottom - client.top, 420);
}

}  // namespace
