/*
 * Runs a dialog built from a registered template and checks its layout, data exchange, messages
 * and painting. The fixture sets a screen size and registers the template; each test then installs
 * a modal hook, which DoModal calls with the live dialog in place of waiting for a user. Inside
 * the hook a test measures or operates the controls, and after DoModal it compares the result and
 * the members of PenLikeDlg. Hook and screen size are process-wide, so the fixture resets both.
 */
#include "platform/ui/dialog.h"

#include "platform/gdi/pixel_surface.h"
#include "platform/ui/message_loop.h"
#include "platform/ui/paint_dc.h"
#include "platform/ui/screen.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QWidget>

namespace {

constexpr UINT kTemplate = 900;

// Position and size are in dialog units, not pixels; the dialog converts them when it is created.
DialogControlTemplate Control(DialogControlKind kind, int id, const char* text, int x, int y,
                              int cx, int cy) {
  DialogControlTemplate c;
  c.kind = kind;
  c.nID = id;
  c.strText = text;
  c.x = x;
  c.y = y;
  c.cx = cx;
  c.cy = cy;
  return c;
}

void RegisterPenLikeTemplate() {
  DialogTemplate t;
  t.nID = kTemplate;
  t.strCaption = "Custom pen";
  t.cx = 147;
  t.cy = 165;
  t.controls = {
      Control(DialogControlKind::Static, -1, "Pen width:", 5, 5, 115, 8),
      Control(DialogControlKind::Trackbar, 1000, "Slider1", 5, 15, 120, 20),
      Control(DialogControlKind::Static, 1010, "Color:", 5, 40, 35, 10),
      Control(DialogControlKind::AutoCheckBox, 1011, "Marker", 7, 143, 51, 8),
  };
  RegisterDialogTemplate(t);
}

// Counts its loads and saves and keeps the scroll and button messages it gets, so that tests can
// check them after the window is gone.
class PenLikeDlg : public CDialog {
 public:
  PenLikeDlg() : CDialog(kTemplate) {}

  // Deliberately above the trackbar's range of 1 to 64, to show that the position is limited to 64
  // on loading.
  int m_nWidth = 70;
  int m_nMarker = 1;
  int m_nLoads = 0;
  int m_nSaves = 0;
  std::vector<std::pair<UINT, UINT>> m_scrolls;
  std::vector<CPoint> m_downs;

 protected:
  // Moves the values both ways: into the controls when the dialog opens, and back into the members
  // when it is saved. Cancel skips the second way, which leaves the members as they were.
  void DoDataExchange(CDataExchange* pDX) override {
    if (!pDX->m_bSaveAndValidate) {
      ++m_nLoads;
      // The range has to be set before the position, since the position is limited by the range in
      // force: 70 becomes 64.
      SendDlgItemMessage(1000, TBM_SETRANGEMIN, FALSE, 1);
      SendDlgItemMessage(1000, TBM_SETRANGEMAX, FALSE, 64);
      SendDlgItemMessage(1000, TBM_SETPOS, TRUE, m_nWidth);
      SendDlgItemMessage(1011, BM_SETCHECK, m_nMarker != 0 ? BST_CHECKED : BST_UNCHECKED);
    } else {
      ++m_nSaves;
      m_nWidth = int(SendDlgItemMessage(1000, TBM_GETPOS));
      m_nMarker = SendDlgItemMessage(1011, BM_GETCHECK) == LRESULT(BST_CHECKED) ? 1 : 0;
    }
  }
  void OnHScroll(UINT nCode, UINT nPos, CScrollBar*) { m_scrolls.emplace_back(nCode, nPos); }
  void OnLButtonDown(UINT, CPoint point) { m_downs.push_back(point); }
  void OnPaint() {
    CPaintDC dc(this);
    dc.FillSolidRect(0, 0, 10, 10, RGB(255, 0, 0));
  }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PenLikeDlg, CDialog)
  ON_WM_HSCROLL()
  ON_WM_LBUTTONDOWN()
  ON_WM_PAINT()
END_MESSAGE_MAP()

class DialogTest : public ::testing::Test {
 protected:
  DialogTest() {
    AfxEnsureQtApplication();
    SetScreenSizeForTesting({240, 320});
    RegisterPenLikeTemplate();
  }
  ~DialogTest() override {
    // The hooks capture locals of the test by reference, so none may stay installed after it.
    CDialog::SetModalHookForTesting(nullptr);
    SetScreenSizeForTesting({0, 0});
  }
  // Gives the Qt widget behind a control, or null if the dialog has no such control or it is not a
  // CDialogControl.
  static QWidget* WidgetOf(CDialog& dlg, int nID) {
    auto* pControl = dynamic_cast<CDialogControl*>(dlg.GetDlgItem(nID));
    return pControl != nullptr ? pControl->GetControlWidget() : nullptr;
  }
};

// 6 x 13 pixels per 4 x 8 units on a 240-pixel screen; OK and Cancel come in
// a strip of 22 units below the template's 165. On a screen too low for that
// (304 pixels and a title bar on 320), the units get lower until it fits.
TEST_F(DialogTest, ControlsArePlacedInDialogUnitsOfTheFont) {
  // Worked through for 165 + 22 = 187 units of height: at 13 pixels per 8 units that is 304, and
  // with 30 for the title bar 334, too much for 320. At 12 it is 281, or 311 with the bar, which
  // fits. For the width of 147 units, 6 pixels per 4 give 221, too wide for 200, while 5 give 184.
  const struct {
    SIZE screen;
    DialogBaseUnits units;
  } cases[] = {
      {{240, 400}, {6, 13}},
      {{240, 320}, {6, 12}},
      {{200, 400}, {5, 13}},
  };
  for (const auto& c : cases) {
    SetScreenSizeForTesting(c.screen);
    std::vector<std::pair<int, RECT>> rects;
    RECT client{};
    RECT window{};
    // The window exists only while DoModal runs, so the rectangles are copied out here and
    // compared afterwards.
    CDialog::SetModalHookForTesting([&](CDialog& dlg) {
      dlg.GetClientRect(&client);
      dlg.GetWindowRect(&window);
      for (int id : {1000, 1010, 1011, int(IDOK), int(IDCANCEL)}) {
        // Stays empty if the control is missing, so the comparison below fails for that id instead
        // of the hook crashing on a null pointer.
        RECT rc{};
        if (CWnd* pControl = dlg.GetDlgItem(id)) {
          pControl->GetWindowRect(&rc);
        }
        rects.emplace_back(id, rc);
      }
    });
    PenLikeDlg dlg;
    // The hook ends without closing the dialog, which counts as Cancel.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(client.right, MapDialogUnits({0, 0, 147, 0}, c.units).right) << c.screen.cy;
    EXPECT_EQ(client.bottom, MapDialogUnits({0, 0, 0, 165 + 22}, c.units).bottom) << c.screen.cy;
    // Room for a title bar is left.
    EXPECT_LE(client.bottom + 30, c.screen.cy);
    EXPECT_GE(window.left, 0);
    EXPECT_GE(window.top, 0);
    EXPECT_LE(window.right, c.screen.cx);
    EXPECT_LE(window.bottom, c.screen.cy);
    // Corners are mapped, not sizes: the trackbar at 5,15 with 120 x 20 units has its far corner
    // at 125,35. OK and Cancel are 50 x 14 units, start 4 below the template's 165, and Cancel
    // ends 4 before the right edge at 147.
    const std::vector<std::pair<int, RECT>> expected = {
        {1000, MapDialogUnits({5, 15, 125, 35}, c.units)},
        {1010, MapDialogUnits({5, 40, 40, 50}, c.units)},
        {1011, MapDialogUnits({7, 143, 58, 151}, c.units)},
        {int(IDOK), MapDialogUnits({39, 169, 89, 183}, c.units)},
        {int(IDCANCEL), MapDialogUnits({93, 169, 143, 183}, c.units)},
    };
    EXPECT_EQ(rects, expected) << c.screen.cy;
  }
}

TEST_F(DialogTest, OkSavesTheControlsAndCancelDoesNot) {
  for (const int button : {int(IDOK), int(IDCANCEL)}) {
    SCOPED_TRACE(button);
    int initialPos = 0;
    LRESULT initialCheck = 0;
    CDialog::SetModalHookForTesting([&](CDialog& dlg) {
      // Read before anything is changed, to catch what the load put into the controls.
      initialPos = int(dlg.SendDlgItemMessage(1000, TBM_GETPOS));
      initialCheck = dlg.SendDlgItemMessage(1011, BM_GETCHECK);
      dlg.SendDlgItemMessage(1000, TBM_SETPOS, TRUE, 5);
      dlg.SendDlgItemMessage(1011, BM_SETCHECK, BST_UNCHECKED);
      // The buttons themselves, as the user presses them.
      qobject_cast<QPushButton*>(WidgetOf(dlg, button))->click();
    });
    PenLikeDlg dlg;
    EXPECT_EQ(dlg.DoModal(), button);
    EXPECT_EQ(initialPos, 64) << "a width above the range is kept at its end";
    EXPECT_EQ(initialCheck, LRESULT(BST_CHECKED));
    // One load for either button; the save depends on OK. With Cancel the 5 and the cleared check
    // mark are dropped, and 70 and 1 remain.
    EXPECT_EQ(dlg.m_nLoads, 1);
    EXPECT_EQ(dlg.m_nSaves, button == int(IDOK) ? 1 : 0);
    EXPECT_EQ(dlg.m_nWidth, button == int(IDOK) ? 5 : 70);
    EXPECT_EQ(dlg.m_nMarker, button == int(IDOK) ? 0 : 1);
    // The window is destroyed by the time DoModal returns, while the object and its members live
    // on.
    EXPECT_EQ(dlg.m_hWnd, nullptr);
  }
}

TEST_F(DialogTest, TheDialogIsAWindowWithItsOwnMessagesAndSurface) {
  std::uint32_t painted = 0;
  CPoint tapAt;
  std::vector<std::pair<UINT, UINT>> scrollsAfterSetPos;
  CDialog::SetModalHookForTesting([&](CDialog& dlg) {
    auto& pen = static_cast<PenLikeDlg&>(dlg);
    dlg.SendDlgItemMessage(1000, TBM_SETPOS, TRUE, 3);
    // A copy taken before the slider moves, to tell a position set by the program from one set by
    // the user.
    scrollsAfterSetPos = pen.m_scrolls;
    // Acts as a user's single step, which takes the slider from 3 to 4 and is reported as one
    // scroll message.
    qobject_cast<QSlider*>(WidgetOf(dlg, 1000))->triggerAction(QAbstractSlider::SliderSingleStepAdd);

    // A tap on a text control reaches the dialog, in its client pixels.
    QWidget* label = WidgetOf(dlg, 1010);
    // The label's own point 2,3 is converted to the dialog's coordinates, because the click goes
    // to the dialog's window and OnLButtonDown must report the same point.
    const QPoint inDialog = label->mapTo(dlg.GetHostWidget(), QPoint(2, 3));
    QTest::mouseClick(dlg.GetHostWidget()->windowHandle(), Qt::LeftButton, {}, inDialog);
    tapAt = CPoint(inDialog.x(), inDialog.y());

    // Invalidating and updating makes OnPaint run now, so the pixel read next is a fresh one.
    // Point 5,5 lies within the 10 x 10 square it fills.
    dlg.InvalidateRect(nullptr, TRUE);
    dlg.UpdateWindow();
    painted = ReadPixel(dlg.Surface(), 5, 5);
    // A code that neither OK nor Cancel gives, to show that DoModal returns just what EndDialog
    // was passed.
    dlg.EndDialog(IDOK + 100);
  });
  PenLikeDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDOK + 100);
  EXPECT_TRUE(scrollsAfterSetPos.empty()) << "only the user's moves are reported";
  EXPECT_EQ(dlg.m_scrolls, (std::vector<std::pair<UINT, UINT>>{{TB_THUMBPOSITION, 4}}));
  ASSERT_EQ(dlg.m_downs.size(), 1u);
  EXPECT_EQ(dlg.m_downs[0].x, tapAt.x);
  EXPECT_EQ(dlg.m_downs[0].y, tapAt.y);
  EXPECT_EQ(painted, RGB(255, 0, 0));
}

TEST_F(DialogTest, MissingTemplateFailsAndAHookThatDoesNotEndCancels) {
  // No template is registered under this number, so there is no window to run and DoModal gives
  // -1.
  CDialog missing(12345);
  EXPECT_EQ(missing.DoModal(), -1);
  int calls = 0;
  CDialog::SetModalHookForTesting([&](CDialog&) { ++calls; });
  PenLikeDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(dlg.m_nSaves, 0);
}

}  // namespace
