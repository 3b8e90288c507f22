// Command routing from the frame: the active view, its document, the frame,
// then the application; and the frame's close asking the document.
#include <string>

#include "platform/ui/create_context.h"
#include "platform/ui/document.h"
#include "platform/ui/win_thread.h"
#include "windows_fixture.h"

namespace {

// Sends commands to a frame and reads from this shared list which target answered. View, document,
// frame and application have overlapping command ranges and append their own names, so the single
// entry left after a command shows where the routing stopped. The fixture connects the four: the
// creation context hands the document and the view class to the frame, and the application gets
// the frame as its main window. The last test closes the frame, which asks the document first and
// posts the quit message when allowed.
std::vector<std::string> g_handled;

// Command 1 is handled by all four targets, 2 by all but the view, 3 by the
// frame and the application, 4 by the application only, 5 by nobody.
class RouteView : public CView {
  // Needed because the frame creates the view from its runtime class, not with new.
  DECLARE_DYNCREATE(RouteView)

 public:
  void OnDraw(CDC*) override {}

 protected:
  void On1() { g_handled.push_back("view"); }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(RouteView, CView)
BEGIN_MESSAGE_MAP(RouteView, CView)
  ON_COMMAND(1, &RouteView::On1)
END_MESSAGE_MAP()

class RouteDoc : public CDocument {
 public:
  // The document's answer when the frame wants to close. A test sets it before sending WM_CLOSE
  // and then reads the count of questions below.
  BOOL bMayClose = TRUE;
  int nCloseQuestions = 0;
  BOOL CanCloseFrame(CFrameWnd*) override {
    ++nCloseQuestions;
    return bMayClose;
  }

 protected:
  void OnAnyRange(UINT) { g_handled.push_back("doc"); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(RouteDoc, CDocument)
  ON_COMMAND_RANGE(1, 2, &RouteDoc::OnAnyRange)
END_MESSAGE_MAP()

class RouteFrame : public CFrameWnd {
  DECLARE_DYNCREATE(RouteFrame)

 protected:
  void OnAny(UINT) { g_handled.push_back("frame"); }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(RouteFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(RouteFrame, CFrameWnd)
  ON_COMMAND_RANGE(1, 3, &RouteFrame::OnAny)
END_MESSAGE_MAP()

class RouteApp : public CWinThread {
 protected:
  void OnAny(UINT) { g_handled.push_back("app"); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(RouteApp, CWinThread)
  ON_COMMAND_RANGE(1, 4, &RouteApp::OnAny)
END_MESSAGE_MAP()

class RoutingTest : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    g_handled.clear();
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(RouteView);
    context.m_pCurrentDoc = &doc;
    // On the heap, because the frame deletes itself when its window is destroyed.
    pFrame = new RouteFrame;
    ASSERT_TRUE(pFrame->LoadFrame(0, WS_OVERLAPPEDWINDOW, nullptr, &context));
    // Gives the frame its active view, which the command routing starts from.
    pFrame->InitialUpdateFrame(&doc, TRUE);
    app.m_pMainWnd = pFrame;
  }
  void TearDown() override {
    // A test may already have closed the frame; the main window pointer is then null, and pFrame
    // would dangle. Otherwise the frame has to go now, while the document its view is attached to
    // still exists.
    if (app.m_pMainWnd != nullptr) app.m_pMainWnd->DestroyWindow();
    WindowsTest::TearDown();
  }
  RouteApp app;
  RouteDoc doc;
  RouteFrame* pFrame = nullptr;
};

// One creation context has to produce all these links: view to document, view to frame, and frame
// to document by way of its active view.
TEST_F(RoutingTest, TheViewIsAttachedToTheDocumentAndActive) {
  CView* pView = pFrame->GetActiveView();
  ASSERT_NE(pView, nullptr);
  EXPECT_EQ(pView->GetDocument(), &doc);
  EXPECT_EQ(pFrame->GetActiveDocument(), &doc);
  EXPECT_EQ(pView->GetParentFrame(), pFrame);
  // The view fills the frame's client area.
  CRect rcView;
  CRect rcFrame;
  pView->GetWindowRect(&rcView);
  pFrame->GetClientRect(&rcFrame);
  EXPECT_EQ(rcView, rcFrame);
}

// The comparison is with a list of one name, so it also shows that the search ends at the first
// handler. Command 1 would otherwise be logged four times.
TEST_F(RoutingTest, CommandsGoToTheFirstTargetThatHandlesThem) {
  const struct {
    UINT nID;
    const char* target;
  } cases[] = {{1, "view"}, {2, "doc"}, {3, "frame"}, {4, "app"}};
  for (const auto& c : cases) {
    g_handled.clear();
    EXPECT_EQ(pFrame->SendMessage(WM_COMMAND, c.nID), 1) << c.nID;
    EXPECT_EQ(g_handled, std::vector<std::string>{c.target}) << c.nID;
  }
  g_handled.clear();
  EXPECT_EQ(pFrame->SendMessage(WM_COMMAND, 5), 0);
  EXPECT_TRUE(g_handled.empty());
}

// Sent to the view, a command goes to the view and its document and no further. Command 3 has a
// handler in the frame, yet nothing is logged for it.
TEST_F(RoutingTest, ACommandSentToTheViewReachesItsDocumentButNotTheFrame) {
  CView* pView = pFrame->GetActiveView();
  pView->SendMessage(WM_COMMAND, 2);
  pView->SendMessage(WM_COMMAND, 3);
  EXPECT_EQ(g_handled, std::vector<std::string>{"doc"});
}

// A refusal must leave everything as it was: the frame is still the main window and no quit is
// posted. The question is asked anew on each attempt.
TEST_F(RoutingTest, ClosingTheFrameAsksTheDocumentAndEndsTheLoop) {
  const int nQuits = AfxQuitCountForTesting();
  doc.bMayClose = FALSE;
  pFrame->SendMessage(WM_CLOSE);
  EXPECT_EQ(doc.nCloseQuestions, 1);
  EXPECT_EQ(app.m_pMainWnd, pFrame);
  EXPECT_EQ(AfxQuitCountForTesting(), nQuits);

  doc.bMayClose = TRUE;
  pFrame->SendMessage(WM_CLOSE);  // destroys and deletes the frame and its view
  EXPECT_EQ(doc.nCloseQuestions, 2);
  // The frame object is gone, so what follows is read from the application and the document. The
  // view has also taken itself off the document's list.
  EXPECT_EQ(app.m_pMainWnd, nullptr);
  EXPECT_EQ(AfxQuitCountForTesting(), nQuits + 1);
  EXPECT_EQ(doc.GetFirstViewPosition(), nullptr);
}

}  // namespace
