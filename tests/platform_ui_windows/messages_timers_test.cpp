// Sent and posted messages, the quit message, and window timers.
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>

#include "platform/ui/win_thread.h"
#include "windows_fixture.h"

namespace {

using MessagesTest = WindowsTest;

// A sent message has been handled when SendMessage returns. A posted one stays in the queue, with
// its parameters, until messages are pumped.
TEST_F(MessagesTest, SendRunsAtOncePostWaitsForTheLoop) {
  RecordingWnd wnd;
  ASSERT_TRUE(wnd.CreateTopLevel(50, 50));
  wnd.messages.clear();
  wnd.SendMessage(WM_USER + 1, 1, 2);
  EXPECT_TRUE(wnd.PostMessage(WM_USER + 2, 3, 4));
  ASSERT_EQ(wnd.Of(WM_USER + 1).size(), 1u);
  EXPECT_TRUE(wnd.Of(WM_USER + 2).empty());
  AfxPumpMessagesForTesting();
  ASSERT_EQ(wnd.Of(WM_USER + 2).size(), 1u);
  EXPECT_EQ(wnd.Of(WM_USER + 2)[0].wParam, 3u);
  EXPECT_EQ(wnd.Of(WM_USER + 2)[0].lParam, 4);
}

// The object outlives its window here, so it can still be asked what it received. The message
// posted before the destruction must be discarded when the queue runs, and posting afterwards
// fails at once.
TEST_F(MessagesTest, MessagesPostedToAWindowThatIsDestroyedAreDropped) {
  auto* pWnd = new RecordingWnd;
  ASSERT_TRUE(pWnd->CreateTopLevel(50, 50));
  pWnd->PostMessage(WM_USER + 3);
  pWnd->DestroyWindow();
  EXPECT_FALSE(pWnd->PostMessage(WM_USER + 3));
  // Removes what the destruction itself sent, so anything found below came from the queue.
  pWnd->messages.clear();
  AfxPumpMessagesForTesting();
  EXPECT_TRUE(pWnd->messages.empty());
  delete pWnd;
}

// A quit that is posted early is remembered: the loop ends as soon as it sees it and returns the
// code, 3. The count is compared with its earlier value, so the test does not depend on starting
// from zero.
TEST_F(MessagesTest, TheQuitMessageEndsTheLoop) {
  const int nQuits = AfxQuitCountForTesting();
  PostQuitMessage(3);  // before the loop runs
  EXPECT_EQ(AfxRunMessageLoop(), 3);
  EXPECT_EQ(AfxQuitCountForTesting(), nQuits + 1);
  EXPECT_EQ(AfxLastQuitCodeForTesting(), 3);
}

// Only the window that the thread names as its main window ends the program. Destroying the other
// one leaves the count alone; destroying the main one raises it by one and clears the main window
// pointer, while the thread stays the command target.
TEST_F(MessagesTest, DestroyingTheMainWindowPostsQuit) {
  CWinThread thread;
  CWnd wnd;
  ASSERT_TRUE(wnd.Create(nullptr, nullptr, WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0));
  CWnd other;
  ASSERT_TRUE(other.Create(nullptr, nullptr, WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0));
  thread.m_pMainWnd = &wnd;
  const int nQuits = AfxQuitCountForTesting();
  other.DestroyWindow();
  EXPECT_EQ(AfxQuitCountForTesting(), nQuits);
  wnd.DestroyWindow();
  EXPECT_EQ(AfxQuitCountForTesting(), nQuits + 1);
  EXPECT_EQ(AfxGetMainWnd(), nullptr);
  EXPECT_EQ(AfxGetAppCmdTarget(), &thread);
  AfxPumpMessagesForTesting();  // the queued quit finds no loop
}

// SetTimer returns the id it was given, and timers with different ids do not affect each other. A
// period of 0 stands for no such timer.
TEST_F(MessagesTest, TimersRunByIdWithTheirPeriods) {
  RecordingWnd wnd;
  ASSERT_TRUE(wnd.CreateTopLevel(50, 50));
  EXPECT_EQ(wnd.SetTimer(1, 10), 1u);
  EXPECT_EQ(wnd.SetTimer(13, 10), 13u);
  EXPECT_EQ(wnd.TimerPeriodForTesting(1), 10u);
  EXPECT_EQ(wnd.SetTimer(1, 250), 1u);  // the same id again: restarted with the new period
  EXPECT_EQ(wnd.TimerPeriodForTesting(1), 250u);
  EXPECT_EQ(wnd.TimerPeriodForTesting(13), 10u);
  EXPECT_TRUE(wnd.KillTimer(1));
  // Killing a timer that no longer runs fails and changes nothing.
  EXPECT_FALSE(wnd.KillTimer(1));
  EXPECT_EQ(wnd.TimerPeriodForTesting(1), 0u);
  EXPECT_EQ(wnd.TimerPeriodForTesting(13), 10u);
  // Timer 13 is still running here; destroying the window must stop it.
  wnd.DestroyWindow();
  EXPECT_EQ(wnd.TimerPeriodForTesting(13), 0u);
}

// One real tick, killed by its own handler.
class OneShotWnd : public CWnd {
 public:
  int nTicks = 0;

 protected:
  // Kills the timer from inside its own tick, so the timer code must cope with the entry going
  // away while it is being served.
  void OnTimer(UINT_PTR nID) {
    ++nTicks;
    KillTimer(nID);
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(OneShotWnd, CWnd)
  ON_WM_TIMER()
END_MESSAGE_MAP()

TEST_F(MessagesTest, ATimerTickArrivesAsWmTimer) {
  OneShotWnd wnd;
  ASSERT_TRUE(wnd.Create(nullptr, nullptr, WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0));
  wnd.SetTimer(7, 1);
  // Limits the wait to two seconds in slices of 10 ms, so a tick that never comes fails the test
  // instead of hanging it.
  QElapsedTimer clock;
  clock.start();
  while (wnd.nTicks == 0 && clock.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  EXPECT_EQ(wnd.nTicks, 1);
  // With a period of 1 ms another tick would soon be due; pumping once more shows that none was
  // left in the queue.
  AfxPumpMessagesForTesting();
  EXPECT_EQ(wnd.nTicks, 1);
  EXPECT_EQ(wnd.TimerPeriodForTesting(7), 0u);
}

// Begin and end are counted. After two begins the first end keeps the cursor and the second
// removes it. The depth stops at 0; if it went to -1, the next begin would show no cursor.
TEST_F(MessagesTest, WaitCursorsNest) {
  CCmdTarget target;
  target.BeginWaitCursor();
  target.BeginWaitCursor();
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  target.EndWaitCursor();
  EXPECT_NE(QApplication::overrideCursor(), nullptr);
  target.EndWaitCursor();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  target.EndWaitCursor();  // one too many does nothing
  EXPECT_EQ(AfxWaitCursorDepthForTesting(), 0);
}

}  // namespace
