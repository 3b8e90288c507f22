// The main window's size between two starts.
#include <QTimer>

#include "app/shell/window_program.h"
#include "app/shell/window_size.h"
#include "platform/ui/message_loop.h"
#include "shell_fixture.h"
#include "view/command_ids.h"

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

namespace {

// The whole window program twice in a row: the first run starts at the
// portrait size, is resized and left with Exit; the second opens at that size.
TEST_F(ShellTest, TheWindowProgramReopensAtTheSizeItWasLeftWith) {
  char program[] = "scrivlet";
  char* argv[] = {program, nullptr};
  SIZE first{};
  SIZE second{};
  auto measure = [](SIZE& out) {
    RECT client{};
    AfxGetMainWnd()->GetClientRect(&client);
    out = SIZE{client.right, client.bottom};
  };
  QTimer::singleShot(0, [&] {
    measure(first);
    SetClientSize(*AfxGetMainWnd(), SIZE{400, 500});
    AfxPumpMessagesForTesting();
    AfxGetMainWnd()->SendMessage(WM_COMMAND, ID_APP_QUIT, 0);
  });
  EXPECT_EQ(RunWindowProgram(1, argv), 0);
  QTimer::singleShot(0, [&] {
    measure(second);
    AfxGetMainWnd()->SendMessage(WM_COMMAND, ID_APP_QUIT, 0);
  });
  EXPECT_EQ(RunWindowProgram(1, argv), 0);
  EXPECT_EQ(first, kFirstClientSize);
  EXPECT_EQ(second, (SIZE{400, 500}));
}

}  // namespace
