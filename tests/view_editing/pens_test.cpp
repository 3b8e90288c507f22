// Pens, the selection tool, paper and double buffering: what each command
// sets and the marks it leaves on the frame's menu and toolbar.
#include <string>

#include "app/shell/custom_pen_dlg.h"
#include "editing_fixture.h"
#include "model/note.h"
#include "platform/ui/message_loop.h"
#include "storage/doc/scrivlet_doc.h"
#include "view/command_ids.h"
#include "view/scrivlet_view.h"

namespace {

constexpr UINT kPenGroup[] = {ID_TOOLS_BLUEPEN,      ID_TOOLS_REDPEN,    ID_TOOLS_PENCIL,
                              ID_TOOLS_YELLOWMARKER, ID_TOOLS_CUSTOMPEN, ID_TOOLS_SELECT};
constexpr UINT kPenButtons[] = {ID_TOOLS_BLUEPEN, ID_TOOLS_REDPEN, ID_TOOLS_PENCIL, ID_TOOLS_SELECT};

class PenTest : public EditingTest {
 protected:
  // Only `current` of the pen group is checked, and only its button (if it
  // has one) is pressed.
  void ExpectPenMarks(UINT current) {
    for (UINT id : kPenGroup) {
      EXPECT_EQ(MenuChecked(id), id == current) << "menu " << id << " with " << current;
    }
    for (UINT id : kPenButtons) {
      EXPECT_EQ(ButtonPressed(id), id == current) << "button " << id << " with " << current;
    }
  }
};

struct ScreenCase {
  SIZE screen;
  int nPenWidth;     // Blue and Red pen
  int nPencilWidth;
  int nMarkerWidth;
};

class PenScreenTest : public PenTest, public ::testing::WithParamInterface<ScreenCase> {
 protected:
  void SetUp() override { Open(GetParam().screen); }
};

TEST_P(PenScreenTest, PresetsTakeTheirPenAndMoveTheMarks) {
  const ScreenCase& c = GetParam();
  ExpectPenMarks(ID_TOOLS_BLUEPEN);
  const struct {
    UINT nID;
    PenStyle pen;
  } presets[] = {
      {ID_TOOLS_REDPEN, {c.nPenWidth, 0x00000080, 0}},
      {ID_TOOLS_PENCIL, {c.nPencilWidth, 0x00A0A0A0, 0}},
      {ID_TOOLS_YELLOWMARKER, {c.nMarkerWidth, 0x0000FFFF, 1}},
      {ID_TOOLS_BLUEPEN, {c.nPenWidth, 0x00800000, 0}},
  };
  for (const auto& preset : presets) {
    Command(preset.nID);
    EXPECT_EQ(View().m_pen, preset.pen) << preset.nID;
    EXPECT_FALSE(View().m_bSelectTool);
    ExpectPenMarks(preset.nID);
  }

  // The selection tool is a member of the group but leaves the pen alone;
  // its button shows pressed while it is on, and any pen ends it.
  const PenStyle before = View().m_pen;
  Command(ID_TOOLS_SELECT);
  EXPECT_TRUE(View().m_bSelectTool);
  EXPECT_EQ(View().m_pen, before);
  ExpectPenMarks(ID_TOOLS_SELECT);
  Command(ID_TOOLS_YELLOWMARKER);
  EXPECT_FALSE(View().m_bSelectTool);
  ExpectPenMarks(ID_TOOLS_YELLOWMARKER);
}

INSTANTIATE_TEST_SUITE_P(Screens, PenScreenTest,
                         ::testing::Values(ScreenCase{{240, 320}, 2, 2, 30},
                                           ScreenCase{{480, 640}, 4, 3, 60}),
                         [](const auto& p) {
                           return "Width" + std::to_string(p.param.screen.cx);
                         });

// Cancel keeps the pen, whatever was changed in the dialog, but the check
// still moves to Custom pen and every pen button is released.
TEST_F(PenTest, CancellingTheCustomPenKeepsThePenButMovesTheMarks) {
  Command(ID_TOOLS_REDPEN);
  Command(ID_TOOLS_SELECT);
  const PenStyle red = View().m_pen;
  bool bRan = false;
  CDialog::SetModalHookForTesting([&](CDialog& d) {
    auto* pDlg = dynamic_cast<CCustomPenDlg*>(&d);
    ASSERT_NE(pDlg, nullptr);
    EXPECT_EQ(*pDlg->GetPen(), red);
    d.SendDlgItemMessage(CCustomPenDlg::IDC_WIDTH, TBM_SETPOS, TRUE, 40);
    d.SendDlgItemMessage(CCustomPenDlg::IDC_MARKER, BM_SETCHECK, BST_CHECKED);
    const CPoint cell((pDlg->m_palette[5].rect.left + pDlg->m_palette[5].rect.right) / 2,
                      (pDlg->m_palette[5].rect.top + pDlg->m_palette[5].rect.bottom) / 2);
    d.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cell.x, cell.y));
    d.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(cell.x, cell.y));
    EXPECT_EQ(pDlg->m_crSelected, 0x00FF00FFu);
    bRan = true;
    d.SendMessage(WM_COMMAND, IDCANCEL, 0);
  });
  Command(ID_TOOLS_CUSTOMPEN);
  EXPECT_TRUE(bRan);
  EXPECT_EQ(View().m_pen, red);
  EXPECT_FALSE(View().m_bSelectTool);
  ExpectPenMarks(ID_TOOLS_CUSTOMPEN);
}

// OK takes the dialog's pen; a pen wider than the slider comes back at 64;
// a preset afterwards is the preset again.
TEST_F(PenTest, OkTakesTheDialogsPenAndAPresetRestoresItsOwn) {
  View().m_pen = PenStyle{100, 0x00123456, 0};
  CDialog::SetModalHookForTesting([](CDialog& d) {
    auto& dlg = dynamic_cast<CCustomPenDlg&>(d);
    EXPECT_EQ(d.SendDlgItemMessage(CCustomPenDlg::IDC_WIDTH, TBM_GETPOS), 64);
    EXPECT_EQ(d.SendDlgItemMessage(CCustomPenDlg::IDC_MARKER, BM_GETCHECK), LRESULT(BST_UNCHECKED));
    const RECT& cell = dlg.m_palette[20].rect;
    d.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cell.left, cell.bottom));
    d.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(cell.left, cell.bottom));
    d.SendDlgItemMessage(CCustomPenDlg::IDC_MARKER, BM_SETCHECK, BST_CHECKED);
    d.SendMessage(WM_COMMAND, IDOK, 0);
  });
  Command(ID_TOOLS_CUSTOMPEN);
  EXPECT_EQ(View().m_pen, (PenStyle{64, 0x00008080, 1}));
  ExpectPenMarks(ID_TOOLS_CUSTOMPEN);

  Command(ID_TOOLS_PENCIL);
  EXPECT_EQ(View().m_pen, (PenStyle{3, 0x00A0A0A0, 0}));
}

constexpr UINT kPaperItems[] = {ID_PAPER_BLANK, ID_PAPER_LINES, ID_PAPER_ELEMENTARY,
                                ID_PAPER_CHEQUERED, ID_PAPER_QUADRILLED};

// Every paper command sets the kind, marks the note modified (even for the
// kind it already has), redraws at once and checks only its own item.
TEST_F(PenTest, PaperCommandsSetTheKindRedrawAndCheckTheirItem) {
  const RECT mark{300, 300, 320, 320};
  for (PaperKind kind : {3, 3, 0, 1, 4, 2}) {
    Smudge(mark, 0x000000FF);
    Doc().SetModifiedFlag(FALSE);
    Command(kPaperItems[kind]);
    AfxPumpMessagesForTesting();
    EXPECT_EQ(TheNote().m_nPaper, kind);
    EXPECT_TRUE(Doc().IsModified()) << kind;
    EXPECT_NE(Pixel(310, 310), 0x000000FFu) << "not redrawn for " << kind;
    for (PaperKind k = 0; k < 5; ++k) {
      EXPECT_EQ(MenuChecked(kPaperItems[k]), k == kind) << kind << " " << k;
    }
  }
}

TEST_F(PenTest, DoubleBufferingTogglesItsMarkWithoutRepainting) {
  const RECT mark{300, 300, 320, 320};
  for (bool bOn : {true, false, true}) {
    Smudge(mark, 0x000000FF);
    Command(ID_VIEW_DOUBLEBUFFER);
    AfxPumpMessagesForTesting();
    EXPECT_EQ(View().m_bDoubleBuffer != FALSE, bOn);
    EXPECT_EQ(MenuChecked(ID_VIEW_DOUBLEBUFFER), bOn);
    EXPECT_EQ(Pixel(310, 310), 0x000000FFu) << "repainted";
  }
}

}  // namespace
