// Message maps: lookup along the chain of base classes, argument decoding and
// the default handling of messages nobody maps.
#include <string>

#include "windows_fixture.h"

namespace {

// Drives message maps by sending messages to small window classes and comparing what their
// handlers logged and returned. BaseWnd and DerivedWnd share one list of text lines, calls, so a
// single comparison shows which class answered, in what order and with which decoded arguments.
// The fixture creates a DerivedWnd and empties the list before a test sends anything. Other tests
// use a plain CWnd and a window that refuses its creation to check the default handling, and one
// checks runtime class information.
class BaseWnd : public CWnd {
 public:
  std::vector<std::string> calls;

 protected:
  void OnSize(UINT nType, int cx, int cy) {
    calls.push_back("base size " + std::to_string(nType) + " " + std::to_string(cx) + "x" + std::to_string(cy));
  }
  void OnShared() { calls.push_back("base shared"); }
  void OnBaseOnly() { calls.push_back("base only"); }
  LRESULT OnCustom(WPARAM w, LPARAM l) {
    calls.push_back("custom " + std::to_string(w));
    return l * 2;
  }
  DECLARE_MESSAGE_MAP()
};

// Command 100 is also in the derived map, so this entry stays hidden for a DerivedWnd. 101, the
// size and the custom message are found here after the derived map has no match.
BEGIN_MESSAGE_MAP(BaseWnd, CWnd)
  ON_WM_SIZE()
  ON_COMMAND(100, &BaseWnd::OnShared)
  ON_COMMAND(101, &BaseWnd::OnBaseOnly)
  ON_MESSAGE(WM_USER + 5, &BaseWnd::OnCustom)
END_MESSAGE_MAP()

class DerivedWnd : public BaseWnd {
 public:
  // While true, the close handler swallows WM_CLOSE and the window stays.
  bool bKeepOpen = true;

 protected:
  // Not virtual: the map entry, not C++ dispatch, decides that this one runs in place of the base
  // handler.
  void OnShared() { calls.push_back("derived shared"); }
  void OnRange(UINT nID) { calls.push_back("range " + std::to_string(nID)); }
  void OnLButtonDown(UINT nFlags, CPoint p) {
    calls.push_back("down " + std::to_string(nFlags) + " " + std::to_string(p.x) + "," + std::to_string(p.y));
  }
  void OnHScroll(UINT nCode, UINT nPos, CScrollBar*) {
    calls.push_back("hscroll " + std::to_string(nCode) + " " + std::to_string(nPos));
  }
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    calls.push_back("key " + std::to_string(nChar) + " " + std::to_string(nRepCnt) + " " + std::to_string(nFlags));
  }
  void OnTimer(UINT_PTR nID) { calls.push_back("timer " + std::to_string(nID)); }
  // What is written to *pResult becomes the return value of SendMessage.
  void OnNotifyThing(NMHDR* pHeader, LRESULT* pResult) {
    calls.push_back("notify " + std::to_string(pHeader->idFrom));
    *pResult = 77;
  }
  // Having an entry in the map replaces the default. The window is destroyed only if the handler
  // calls the base version itself.
  void OnClose() {
    calls.push_back("close");
    if (!bKeepOpen) CWnd::OnClose();
  }
  DECLARE_MESSAGE_MAP()
};

// Naming BaseWnd as the base links the two maps; a message without a match here is looked up there
// next. ON_NOTIFY takes the notification code first and the control id second, and both must
// match.
BEGIN_MESSAGE_MAP(DerivedWnd, BaseWnd)
  ON_COMMAND(100, &DerivedWnd::OnShared)
  ON_COMMAND_RANGE(200, 205, &DerivedWnd::OnRange)
  ON_WM_LBUTTONDOWN()
  ON_WM_HSCROLL()
  ON_WM_KEYDOWN()
  ON_WM_TIMER()
  ON_WM_CLOSE()
  ON_NOTIFY(11032, 58378, &DerivedWnd::OnNotifyThing)
END_MESSAGE_MAP()

class MessageMapTest : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    ASSERT_TRUE(wnd.Create(nullptr, nullptr, WS_OVERLAPPED, CRect(0, 0, 120, 90), nullptr, 0));
    // BaseWnd logs sizes, and creation reports one, so the list is emptied to start the tests from
    // nothing.
    wnd.calls.clear();
  }
  DerivedWnd wnd;
};

// A handled WM_COMMAND returns 1 and one that nobody takes returns 0. The custom message returns
// the handler's own result, 21 * 2 = 42.
TEST_F(MessageMapTest, DerivedEntriesComeFirstAndBaseEntriesStillServe) {
  EXPECT_EQ(wnd.SendMessage(WM_COMMAND, 100), 1);
  EXPECT_EQ(wnd.SendMessage(WM_COMMAND, 101), 1);
  EXPECT_EQ(wnd.SendMessage(WM_USER + 5, 3, 21), 42);
  EXPECT_EQ(wnd.SendMessage(WM_COMMAND, 203), 1);
  EXPECT_EQ(wnd.SendMessage(WM_COMMAND, 206), 0);  // outside the range, nobody
  EXPECT_EQ(wnd.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(30, 40)), 0);
  EXPECT_EQ(wnd.calls, (std::vector<std::string>{"derived shared", "base only", "custom 3", "range 203",
                                                 "base size 0 30x40"}));
  // Called directly, the routing reports an unhandled id by its return value.
  EXPECT_FALSE(wnd.OnCmdMsg(999, CN_COMMAND, nullptr, nullptr));
}

TEST_F(MessageMapTest, HandlersReceiveDecodedParameters) {
  // WORD(-3) is 0xFFFD. The handler must get -3, so the halves of lParam have to be sign-extended.
  wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(WORD(-3), 7));
  // Scroll positions above 16 bits survive.
  wnd.SendMessage(WM_HSCROLL, WPARAM(SB_THUMBTRACK) | (WPARAM(70000) << 16), 0);
  // The low word of lParam is the repeat count, 1, and the high word, 0x4000, arrives as flags
  // 16384. VK_LEFT is logged as 37.
  wnd.SendMessage(WM_KEYDOWN, VK_LEFT, LPARAM(0x40000001));
  wnd.SendMessage(WM_TIMER, 13, 0);
  NMHDR header;
  header.hwndFrom = &wnd;
  header.idFrom = 58378;
  header.code = 11032;
  EXPECT_EQ(wnd.SendMessage(WM_NOTIFY, 58378, reinterpret_cast<LPARAM>(&header)), 77);
  // The id stays the same, so this shows that the code takes part in the match: no call is logged
  // and the result is 0.
  header.code = 11033;  // a code nobody maps
  EXPECT_EQ(wnd.SendMessage(WM_NOTIFY, 58378, reinterpret_cast<LPARAM>(&header)), 0);
  EXPECT_EQ(wnd.calls, (std::vector<std::string>{"down 1 -3,7", "hscroll 5 70000", "key 37 1 16384",
                                                 "timer 13", "notify 58378"}));
}

// The log has two entries although the window closed once, because the handler runs both times and
// passes just the second message on.
TEST_F(MessageMapTest, CloseIsDestroyOnlyWhenTheHandlerAsksForTheDefault) {
  wnd.SendMessage(WM_CLOSE);
  EXPECT_NE(wnd.m_hWnd, nullptr);
  wnd.bKeepOpen = false;
  wnd.SendMessage(WM_CLOSE);
  EXPECT_EQ(wnd.m_hWnd, nullptr);
  EXPECT_EQ(wnd.calls, (std::vector<std::string>{"close", "close"}));
}

TEST_F(MessageMapTest, UnmappedCloseDestroysTheWindow) {
  CWnd plain;
  ASSERT_TRUE(plain.Create(nullptr, nullptr, WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0));
  plain.SendMessage(WM_CLOSE);
  EXPECT_EQ(plain.m_hWnd, nullptr);
}

// Refuses its own creation by returning -1 from OnCreate, and reports its destruction through a
// flag that lives outside the object.
class FailingWnd : public CWnd {
 public:
  explicit FailingWnd(bool* pDestroyed) : m_pDestroyed(pDestroyed) {}

 protected:
  int OnCreate(LPCREATESTRUCT) { return -1; }
  void OnDestroy() { *m_pDestroyed = true; }
  DECLARE_MESSAGE_MAP()

 private:
  // Not owned; the flag must outlive the window.
  bool* m_pDestroyed;
};

BEGIN_MESSAGE_MAP(FailingWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

TEST_F(MessageMapTest, CreateFailsWhenOnCreateRefuses) {
  bool bDestroyed = false;
  FailingWnd failing(&bDestroyed);
  EXPECT_FALSE(failing.Create(nullptr, nullptr, WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0));
  EXPECT_EQ(failing.m_hWnd, nullptr);
  // The half-created window is torn down properly: it still gets its destroy message, and Create
  // then returns false with no handle left.
  EXPECT_TRUE(bDestroyed);
}

// The object comes from the heap and belongs to the caller, who deletes it through the CObject
// pointer. IsKindOf follows the whole chain of bases, so CCmdTarget counts although it is not the
// direct base.
TEST_F(MessageMapTest, RuntimeClassesCreateObjectsAndKnowTheirBases) {
  CObject* pObject = RUNTIME_CLASS(RecordingView)->CreateObject();
  ASSERT_NE(pObject, nullptr);
  EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CView)));
  EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CCmdTarget)));
  EXPECT_FALSE(pObject->IsKindOf(RUNTIME_CLASS(CFrameWnd)));
  EXPECT_STREQ(pObject->GetRuntimeClass()->m_lpszClassName, "RecordingView");
  delete pObject;
  // Abstract classes have no creation function.
  EXPECT_EQ(RUNTIME_CLASS(CView)->CreateObject(), nullptr);
}

}  // namespace
