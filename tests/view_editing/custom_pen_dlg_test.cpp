// The custom pen dialog as a real modal window: its palette layout, its
// painting, and the width set by dragging across the sample.
#include <functional>

#include "app/shell/custom_pen_dlg.h"
#include "editing_fixture.h"
#include "platform/gdi/pixel_surface.h"
#include "platform/ui/message_loop.h"

namespace {

class CustomPenDlgTest : public EditingTest {
 protected:
  // Runs `body` inside the dialog's modal loop; returns what DoModal did.
  INT_PTR RunDialog(CCustomPenDlg& dlg, const std::function<void(CCustomPenDlg&)>& body) {
    bool bRan = false;
    CDialog::SetModalHookForTesting([&](CDialog& d) {
      bRan = true;
      body(dynamic_cast<CCustomPenDlg&>(d));
    });
    const INT_PTR result = dlg.DoModal();
    CDialog::SetModalHookForTesting(nullptr);
    EXPECT_TRUE(bRan);
    return result;
  }
  static RECT ControlRect(const CCustomPenDlg& dlg, int nID) {
    RECT r{};
    dlg.GetDlgItem(nID)->GetWindowRect(&r);
    return r;
  }
  static int Width(CCustomPenDlg& dlg) {
    return int(dlg.SendDlgItemMessage(CCustomPenDlg::IDC_WIDTH, TBM_GETPOS));
  }
  static void Mouse(CCustomPenDlg& dlg, UINT message, int x, int y) {
    dlg.SendMessage(message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(WORD(x), WORD(y)));
  }
};

// On a dialog 240 pixels wide: gap 2, grid 192 wide and centred, cells
// (192 - 14) / 8 = 22 wide, three rows between the two labels.
TEST_F(CustomPenDlgTest, ThePaletteOfA240PixelDialog) {
  CCustomPenDlg dlg;
  RunDialog(dlg, [](CCustomPenDlg& d) {
    RECT window{};
    RECT client{};
    d.GetWindowRect(&window);
    d.GetClientRect(&client);
    const int frame = (window.right - window.left) - (client.right - client.left);
    d.MoveWindow(window.left, window.top, 240 + frame, window.bottom - window.top);
    d.GetClientRect(&client);
    ASSERT_EQ(client.right - client.left, 240);
    d.UpdateData(FALSE);

    const int top0 = ControlRect(d, CCustomPenDlg::IDC_COLOUR_LABEL).bottom;
    const int bottom = ControlRect(d, CCustomPenDlg::IDC_SAMPLE_LABEL).top;
    const int cellHeight = (bottom - top0 - 4) / 3;
    ASSERT_GT(cellHeight, 0);
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 8; ++column) {
        const PaletteCell& cell = d.m_palette[8 * row + column];
        const RECT expected{24 + 24 * column, top0 + row * (cellHeight + 2),
                            46 + 24 * column, top0 + row * (cellHeight + 2) + cellHeight};
        EXPECT_EQ(cell.rect, expected) << row << ", " << column;
      }
    }
    EXPECT_LE(d.m_palette[23].rect.bottom, bottom);
  });
}

// The sample is white with the line at the chosen width and colour; the cells
// show their colours.
TEST_F(CustomPenDlgTest, PaintShowsTheSampleLineAndTheCells) {
  CCustomPenDlg dlg;
  dlg.GetPen()->width = 10;
  dlg.GetPen()->colour = 0x000000C0;
  RunDialog(dlg, [](CCustomPenDlg& d) {
    d.Invalidate(FALSE);
    d.UpdateWindow();
    const PixelSurface& surface = d.Surface();
    const RECT& sample = d.m_rcSample;
    ASSERT_EQ(sample.bottom - sample.top, 128);
    const int lineY = (sample.top + sample.bottom) / 2;
    const int x = (sample.left + sample.right) / 2;
    EXPECT_EQ(ReadPixel(surface, x, lineY), 0x000000C0u);
    EXPECT_EQ(ReadPixel(surface, x, lineY + 3), 0x000000C0u);
    EXPECT_EQ(ReadPixel(surface, x, lineY + 9), kWhite);
    EXPECT_EQ(ReadPixel(surface, x, sample.top + 1), kWhite);
    for (const PaletteCell& cell : d.m_palette) {
      EXPECT_EQ(ReadPixel(surface, (cell.rect.left + cell.rect.right) / 2,
                          (cell.rect.top + cell.rect.bottom) / 2),
                cell.colour);
    }
  });
}

// Twice the distance from the sample line: 1 on it, 64 at 32 pixels, and
// held at 64 beyond; outside the sample, or with the stylus up, nothing.
TEST_F(CustomPenDlgTest, DraggingAcrossTheSampleSetsTheWidth) {
  CCustomPenDlg dlg;
  dlg.GetPen()->width = 5;
  RunDialog(dlg, [](CCustomPenDlg& d) {
    d.UpdateWindow();
    const RECT sample = d.m_rcSample;
    const int lineY = (sample.top + sample.bottom) / 2;
    const int x = (sample.left + sample.right) / 2;
    Mouse(d, WM_LBUTTONDOWN, x, sample.bottom + 20);
    EXPECT_EQ(Width(d), 5);
    const struct {
      int y;
      int width;
    } steps[] = {
        {lineY, 1},       {lineY - 32, 64}, {lineY + 10, 20}, {lineY - 50, 64},
        {lineY + 3, 6},   {sample.bottom + 1, 6},             {sample.bottom, 64},
        {lineY - 7, 14},
    };
    for (const auto& step : steps) {
      Mouse(d, WM_MOUSEMOVE, x, step.y);
      EXPECT_EQ(Width(d), step.width) << step.y - lineY;
    }
    Mouse(d, WM_LBUTTONUP, x, lineY - 7);
    Mouse(d, WM_MOUSEMOVE, x, lineY);
    EXPECT_EQ(Width(d), 14);
    EXPECT_FALSE(d.m_bTracking);
    d.SendMessage(WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(dlg.GetPen()->width, 14);
}

// A drag that starts on a cell takes its colour and then the width; a tap
// between two cells keeps the colour.
TEST_F(CustomPenDlgTest, ATapOnACellTakesItsColourAndBetweenCellsNothing) {
  CCustomPenDlg dlg;
  dlg.GetPen()->colour = 0x00808080;
  const INT_PTR result = RunDialog(dlg, [](CCustomPenDlg& d) {
    d.UpdateWindow();
    const RECT& c0 = d.m_palette[0].rect;
    const RECT& c1 = d.m_palette[1].rect;
    ASSERT_GT(c1.left - c0.right, 1) << "no room between the cells";
    Mouse(d, WM_LBUTTONDOWN, c0.right + 1, c0.top + 2);
    Mouse(d, WM_LBUTTONUP, c0.right + 1, c0.top + 2);
    EXPECT_EQ(d.m_crSelected, 0x00808080u);

    const RECT& cell = d.m_palette[10].rect;
    Mouse(d, WM_LBUTTONDOWN, cell.right, cell.top);
    EXPECT_EQ(d.m_crSelected, 0x000000C0u);
    const int lineY = (d.m_rcSample.top + d.m_rcSample.bottom) / 2;
    Mouse(d, WM_MOUSEMOVE, d.m_rcSample.left + 5, lineY + 5);
    Mouse(d, WM_LBUTTONUP, d.m_rcSample.left + 5, lineY + 5);
    d.SendMessage(WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(*dlg.GetPen(), (PenStyle{10, 0x000000C0, 0}));
}

// A wide line drawn before leaves nothing beside the sample once a thinner
// one replaces it, and every cell, the white one too, shows its edge.
TEST_F(CustomPenDlgTest, TheSampleIsRepaintedCleanAndEveryCellHasAnEdge) {
  CCustomPenDlg dlg;
  dlg.GetPen()->colour = 0x000000C0;
  RunDialog(dlg, [](CCustomPenDlg& d) {
    const PixelSurface& surface = d.Surface();
    for (int width : {64, 1}) {
      d.SendDlgItemMessage(CCustomPenDlg::IDC_WIDTH, TBM_SETPOS, TRUE, width);
      d.Invalidate(FALSE);
      d.UpdateWindow();
    }
    const RECT& sample = d.m_rcSample;
    const int lineY = (sample.top + sample.bottom) / 2;
    for (int x : {int(sample.left) - 1, int(sample.left) - 20, int(sample.right) + 1, int(sample.right) + 20}) {
      for (int y : {lineY, lineY - 20, lineY + 20}) {
        EXPECT_NE(ReadPixel(surface, x, y), 0x000000C0u) << x - sample.left << ", " << y - lineY;
      }
    }
    for (const PaletteCell& cell : d.m_palette) {
      const int midY = (cell.rect.top + cell.rect.bottom) / 2;
      EXPECT_EQ(ReadPixel(surface, cell.rect.left - 1, midY), CCustomPenDlg::kCellEdge) << cell.colour;
      EXPECT_EQ(ReadPixel(surface, cell.rect.right, midY), CCustomPenDlg::kCellEdge) << cell.colour;
      EXPECT_EQ(ReadPixel(surface, cell.rect.left, midY), cell.colour);
    }
  });
}

class SmallScreenPenDlgTest : public CustomPenDlgTest {
 protected:
  void SetUp() override { Open(SIZE{240, 320}); }
};

// On a 240-pixel dialog the sample reaches up into the palette: a tap on a
// colour there takes the colour and leaves the width alone.
TEST_F(SmallScreenPenDlgTest, ATapOnAColourKeepsTheWidth) {
  CCustomPenDlg dlg;
  dlg.GetPen()->width = 5;
  const INT_PTR result = RunDialog(dlg, [](CCustomPenDlg& d) {
    RECT window{};
    RECT client{};
    d.GetWindowRect(&window);
    d.GetClientRect(&client);
    const int frame = (window.right - window.left) - (client.right - client.left);
    d.MoveWindow(window.left, window.top, 240 + frame, window.bottom - window.top);
    d.UpdateData(FALSE);
    d.Invalidate(FALSE);
    d.UpdateWindow();
    ASSERT_LT(d.m_rcSample.top, d.m_palette[23].rect.bottom) << "the sample stays below the palette";
    for (const PaletteCell& cell : d.m_palette) {
      const int x = (cell.rect.left + cell.rect.right) / 2;
      for (int y : {int(cell.rect.top), int(cell.rect.bottom)}) {
        Mouse(d, WM_LBUTTONDOWN, x, y);
        Mouse(d, WM_MOUSEMOVE, x, y);
        Mouse(d, WM_LBUTTONUP, x, y);
        EXPECT_EQ(d.m_crSelected, cell.colour);
        EXPECT_EQ(Width(d), 5) << cell.colour << " at " << y;
      }
    }
    // Below the palette the drag still sets the width.
    const int lineY = (d.m_rcSample.top + d.m_rcSample.bottom) / 2;
    Mouse(d, WM_LBUTTONDOWN, d.m_rcSample.left + 3, lineY + 10);
    Mouse(d, WM_MOUSEMOVE, d.m_rcSample.left + 3, lineY + 10);
    Mouse(d, WM_LBUTTONUP, d.m_rcSample.left + 3, lineY + 10);
    EXPECT_EQ(Width(d), 20);
    d.SendMessage(WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(dlg.GetPen()->width, 20);
}

}  // namespace
