/*
 * Shows a frame's menus, image buttons and the New and OK buttons as Qt tool buttons, and sends
 * what the user picks to the frame as WM_COMMAND. The buttons are kept in four groups in Impl;
 * after a group changes, LayOut places the widgets where Arrange computes and has the frame lay
 * itself out again if the number of rows changed. Menu contents are built from the CMenu at each
 * opening. The pressed state of a button changes only through TB_CHECKBUTTON, not through a click.
 */
#include "platform/ui/command_bar.h"

#include <QMenu>
#include <QToolButton>
#include <algorithm>

#include "platform/ui/bitmap_icon.h"
#include "platform/ui/frame_wnd.h"
#include "platform/ui/wnd_state.h"

namespace {

constexpr int kButtonPadding = 7;  // each image button is this much larger than its image
constexpr int kSeparatorWidth = 6;
constexpr int kMinimumHeight = 24;
// The least room a captioned button keeps beside its text, and the extra a
// menu button keeps for its drop-down mark.
constexpr int kCaptionMargin = 8;
constexpr int kMenuArrowRoom = 6;

// The ampersand marks a menu's mnemonic letter, which the bar does not show: "&File" becomes
// "File".
std::string WithoutAmpersands(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
  return text;
}

}  // namespace

// Buttons are stored by value, so a pointer to one holds only until its group's vector changes.
// The widgets are children of the bar's host widget; code that replaces a group while the window
// lives has to delete them itself.
struct CCeCommandBar::Impl {
  struct Button {
    UINT nID = 0;
    QToolButton* pWidget = nullptr;  // null for separators
    std::string caption;
    std::string tooltip;
    bool bMenu = false;
    bool bSeparator = false;
    bool bPressed = false;
    // The fixed size of an image button; 0 for a captioned button, which is measured by its
    // widget's size hint.
    int cx = 0;
    int cy = 0;
  };
  std::vector<Button> newButton;  // zero or one
  std::vector<Button> menuButtons;
  std::vector<Button> imageButtons;
  std::vector<Button> doneButton;  // zero or one
  // Kept after they are applied, because a toolbar loaded later needs them for its new buttons.
  std::vector<std::u16string> tooltips;
  int rows = 1;  // as last laid out

  // Menu buttons are not searched, as they carry no command ID, and separators are skipped, so ID
  // 0 finds nothing.
  Button* Find(UINT nID) {
    for (auto* group : {&newButton, &imageButtons, &doneButton}) {
      for (Button& b : *group) {
        if (!b.bSeparator && b.nID == nID) return &b;
      }
    }
    return nullptr;
  }
};

IMPLEMENT_DYNAMIC(CCeCommandBar, CWnd)

BEGIN_MESSAGE_MAP(CCeCommandBar, CWnd)
  ON_WM_DESTROY()
  ON_WM_SIZE()
END_MESSAGE_MAP()

CCeCommandBar::CCeCommandBar() : m_pImpl(std::make_unique<Impl>()) {}
CCeCommandBar::~CCeCommandBar() {
  // The window has to go while this is still a CCeCommandBar; in the base destructor OnDestroy
  // could no longer be reached and m_pImpl would be gone.
  if (m_hWnd != nullptr) DestroyWindow();
}

// Menus and buttons speak to the frame the bar belongs to.
void CCeCommandBar::SendCommand(UINT nID) {
  DispatchScope scope;
  CWnd* pTarget = GetParentFrame();
  if (pTarget == nullptr) pTarget = GetParent();
  if (pTarget != nullptr) pTarget->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(nID), 0), 0);
}

QToolButton* CCeCommandBar::MakeButton(UINT nID, const std::string& caption) {
  auto* w = new QToolButton(GetHostWidget());
  w->setText(QString::fromStdString(caption));
  w->setFocusPolicy(Qt::NoFocus);
  w->setCheckable(true);
  QObject::connect(w, &QToolButton::clicked, w, [this, nID, w] {
    // Buttons do not toggle themselves: their state is set by TB_CHECKBUTTON.
    const Impl::Button* b = m_pImpl->Find(nID);
    // Qt has already flipped the check state when clicked arrives. It is put back before the
    // command is sent, because the command's handler may set a new state.
    w->setChecked(b != nullptr && b->bPressed);
    SendCommand(nID);
  });
  w->show();
  return w;
}

BOOL CCeCommandBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  if (pParentWnd == nullptr || pParentWnd->m_hWnd == nullptr) return FALSE;
  CRect rc;
  pParentWnd->GetClientRect(&rc);
  if (!CWnd::Create(nullptr, nullptr, dwStyle | WS_CHILD, CRect(0, 0, rc.Width(), kMinimumHeight),
                    pParentWnd, nID)) {
    return FALSE;
  }
  // Clicks on the bar leave the keyboard with the view.
  GetHostWidget()->setFocusPolicy(Qt::NoFocus);
  auto* pFrame = dynamic_cast<CFrameWnd*>(pParentWnd);
  // The first bar created in a frame becomes its command bar; a later one leaves that choice
  // alone.
  if (pFrame != nullptr && pFrame->m_pCommandBar == nullptr) pFrame->m_pCommandBar = this;
  // The flag is acted on here, so it has to be set before Create.
  if (m_bShowSharedNewButton) {
    Impl::Button b;
    b.nID = ID_FILE_NEW;
    b.caption = "New";
    b.pWidget = MakeButton(ID_FILE_NEW, b.caption);
    m_pImpl->newButton.push_back(b);
  }
  LayOut();
  return TRUE;
}

BOOL CCeCommandBar::InsertMenuBar(UINT nMenuID, int) {
  if (m_hWnd == nullptr) return FALSE;
  // The new menu is loaded before anything old is removed, so a failed load leaves the bar as it
  // was.
  auto pMenu = std::make_unique<CMenu>();
  if (!pMenu->LoadMenu(nMenuID)) return FALSE;
  // Deleting a button also deletes its popup, whose handler holds a pointer into the old menu.
  // This therefore comes before m_pMenu is replaced.
  for (Impl::Button& b : m_pImpl->menuButtons) delete b.pWidget;
  m_pImpl->menuButtons.clear();
  CWnd* pOwner = GetParent();
  // The owner must let go of the old menu first, since the assignment below frees it.
  if (pOwner != nullptr && pOwner->GetMenu() == m_pMenu.get()) pOwner->SetMenu(nullptr);
  m_pMenu = std::move(pMenu);

  for (int i = 0; i < int(m_pMenu->GetMenuItemCount()); ++i) {
    CMenu* pSub = m_pMenu->GetSubMenu(i);
    // A top-level item without a submenu gets no button.
    if (pSub == nullptr) continue;
    Impl::Button b;
    b.bMenu = true;
    b.caption = WithoutAmpersands(m_pMenu->GetItemText(i));
    auto* w = new QToolButton(GetHostWidget());
    w->setText(QString::fromStdString(b.caption));
    w->setFocusPolicy(Qt::NoFocus);
    w->setPopupMode(QToolButton::InstantPopup);
    auto* popup = new QMenu(w);
    // Built when it opens, so it shows the check marks of that moment.
    QObject::connect(popup, &QMenu::aboutToShow, popup, [this, popup, pSub] { FillPopup(popup, pSub); });
    w->setMenu(popup);
    w->show();
    b.pWidget = w;
    m_pImpl->menuButtons.push_back(b);
  }
  // The frame's menu is the one its own command bar shows.
  auto* pFrame = dynamic_cast<CFrameWnd*>(pOwner);
  if (pOwner != nullptr && (pFrame == nullptr || pFrame->GetCommandBar() == this)) {
    pOwner->SetMenu(m_pMenu.get());
  }
  ApplyTooltips();
  LayOut();
  return TRUE;
}

// The key beside an item: one that its text names after a tab (a key the
// window handles itself), else the first accelerator of the frame for it.
std::string CCeCommandBar::ItemTextWithKey(const CMenu::Item& item) const {
  if (item.text.find('\t') != std::string::npos || item.pPopup != nullptr || item.bSeparator) return item.text;
  const CFrameWnd* pFrame = GetParentFrame();
  const std::string key = pFrame != nullptr ? AcceleratorTextFor(pFrame->m_hAccelTable, item.nID) : std::string();
  // The key is only text after a tab, as in "Save\tCtrl+S", which Qt shows in the shortcut column.
  // The action gets no Qt shortcut, so key presses remain the accelerator table's business.
  return key.empty() ? item.text : item.text + "\t" + key;
}

// Submenus are filled together with their parent, so their check marks and grayed items are also
// those of the moment the top menu opens.
void CCeCommandBar::FillPopup(QMenu* popup, CMenu* pMenu) {
  popup->clear();
  for (const CMenu::Item& item : pMenu->Items()) {
    const QString text = QString::fromStdString(ItemTextWithKey(item));
    if (item.bSeparator) {
      popup->addSeparator();
    } else if (item.pPopup != nullptr) {
      QMenu* sub = popup->addMenu(text);
      FillPopup(sub, item.pPopup.get());
    } else {
      QAction* action = popup->addAction(text);
      // Only a checked item is made checkable, so the others show no empty check box.
      action->setCheckable(item.bChecked);
      action->setChecked(item.bChecked);
      action->setEnabled(!item.bGrayed);
      // Copied out of the item, so the handler does not depend on the item still existing when it
      // runs.
      const UINT nID = item.nID;
      QObject::connect(action, &QAction::triggered, popup, [this, nID] { SendCommand(nID); });
    }
  }
}

BOOL CCeCommandBar::LoadToolBar(UINT nID) {
  const ToolBarResource* pToolBar = FindToolBarResource(nID);
  if (m_hWnd == nullptr || pToolBar == nullptr) return FALSE;
  const BitmapResource* pStrip = FindBitmapResource(nID);
  const BitmapResource* pStrip2x = FindBitmapResource2x(nID);
  for (Impl::Button& b : m_pImpl->imageButtons) delete b.pWidget;
  m_pImpl->imageButtons.clear();
  // Counts buttons only, because the strip has no picture for a separator: for the IDs 101, 0, 102
  // the images are 0 and 1.
  int nImage = 0;
  for (UINT nButton : pToolBar->buttons) {
    Impl::Button b;
    if (nButton == 0) {
      b.bSeparator = true;
      m_pImpl->imageButtons.push_back(b);
      continue;
    }
    b.nID = nButton;
    b.cx = pToolBar->cxImage + kButtonPadding;
    b.cy = pToolBar->cyImage + kButtonPadding;
    b.pWidget = MakeButton(nButton, "");
    // Without a bitmap the buttons are still made, at the same size but with no picture.
    if (pStrip != nullptr) {
      b.pWidget->setIcon(IconFromStrip(*pStrip, pStrip2x, nImage, pToolBar->cxImage, pToolBar->cyImage));
    }
    b.pWidget->setIconSize(QSize(pToolBar->cxImage, pToolBar->cyImage));
    b.pWidget->setFixedSize(b.cx, b.cy);
    ++nImage;
    m_pImpl->imageButtons.push_back(b);
  }
  ApplyTooltips();
  LayOut();
  // New image sizes can change the height of a row, while LayOut tells the frame only about a
  // changed number of rows.
  if (CFrameWnd* pFrame = GetParentFrame()) pFrame->RecalcLayout();
  return TRUE;
}

BOOL CCeCommandBar::AddAdornments(DWORD) { return m_hWnd != nullptr ? TRUE : FALSE; }

void CCeCommandBar::ShowDoneButton(BOOL bShow) {
  if (m_hWnd == nullptr) return;
  const bool bShown = !m_pImpl->doneButton.empty();
  // Any nonzero bShow means show, hence the comparison as bool. A repeated request changes
  // nothing, so there is at most one OK button.
  if ((bShow != FALSE) == bShown) return;
  if (bShow) {
    Impl::Button b;
    b.nID = IDOK;
    b.caption = "OK";
    b.pWidget = MakeButton(IDOK, b.caption);
    m_pImpl->doneButton.push_back(b);
  } else {
    delete m_pImpl->doneButton.front().pWidget;
    m_pImpl->doneButton.clear();
  }
  LayOut();
}

// String 0 is the New button's; the image buttons take the last strings.
void CCeCommandBar::ApplyTooltips() {
  const std::vector<std::u16string>& tips = m_pImpl->tooltips;
  auto set = [](Impl::Button& b, const std::u16string& text) {
    b.tooltip = QString::fromStdU16String(text).toStdString();
    if (b.pWidget != nullptr) b.pWidget->setToolTip(QString::fromStdU16String(text));
  };
  if (!m_pImpl->newButton.empty() && !tips.empty()) set(m_pImpl->newButton.front(), tips.front());
  std::vector<Impl::Button*> images;
  for (Impl::Button& b : m_pImpl->imageButtons) {
    if (!b.bSeparator) images.push_back(&b);
  }
  // Strings and image buttons are matched from the end. With 5 strings and 3 buttons nFirst is 2,
  // and the buttons take strings 2 to 4. With 2 strings and 3 buttons nSkip is 1: the first button
  // is left out and the other two take strings 0 and 1.
  const size_t nFirst = tips.size() > images.size() ? tips.size() - images.size() : 0;
  const size_t nSkip = images.size() > tips.size() ? images.size() - tips.size() : 0;
  for (size_t i = nSkip; i < images.size(); ++i) {
    const size_t t = nFirst + (i - nSkip);
    // String 0 belongs to the New button, not to an image button.
    if (t == 0 && tips.size() > images.size()) continue;
    set(*images[i], tips[t]);
  }
}

// A layout worked out without touching a widget, so that GetBarHeight can ask what a width would
// need. Its button pointers lead into Impl's groups and must not be kept past a change to them.
struct CCeCommandBar::Arrangement {
  struct Place {
    Impl::Button* pButton;
    int cx;       // the width it gets
    int cxLeast;  // the least it can narrow to
    int x;
    int row;
  };
  std::vector<Place> places;  // New, the menu buttons and the image buttons, in order
  int rows = 1;
  int cxDone = 0;  // the OK button's width, 0 without it
};

// The height of the tallest widget, and at least kMinimumHeight. Each row gets this height, even
// one whose own buttons are lower.
int CCeCommandBar::RowHeight() const {
  int height = kMinimumHeight;
  for (auto* group : {&m_pImpl->newButton, &m_pImpl->menuButtons, &m_pImpl->imageButtons, &m_pImpl->doneButton}) {
    for (const Impl::Button& b : *group) {
      if (b.pWidget != nullptr) height = std::max(height, b.cy > 0 ? b.cy : b.pWidget->sizeHint().height());
    }
  }
  return height;
}

int CCeCommandBar::GetBarHeight() const {
  CRect rc;
  GetClientRect(&rc);
  return GetBarHeight(rc.Width());
}

int CCeCommandBar::GetBarHeight(int cxBar) const { return Arrange(cxBar).rows * RowHeight(); }

// Buttons go left to right at their natural widths, with the OK button at the
// right end of the first row. When they do not fit, the captioned buttons give
// up their spare padding and the separators narrow; when that is not enough,
// the buttons that do not fit go on to further rows, so every button stays
// whole and reachable and none covers another.
CCeCommandBar::Arrangement CCeCommandBar::Arrange(int cxBar) const {
  Arrangement a;
  int natural = 0;
  for (auto* group : {&m_pImpl->newButton, &m_pImpl->menuButtons, &m_pImpl->imageButtons}) {
    for (Impl::Button& b : *group) {
      // Starts out as a separator, 6 pixels wide and able to narrow to 2; a button replaces both
      // widths below.
      Arrangement::Place slot{&b, kSeparatorWidth, kSeparatorWidth / 3, 0, 0};
      if (!b.bSeparator) {
        slot.cx = b.cx > 0 ? b.cx : b.pWidget->sizeHint().width();
        // An image button keeps its fixed width, so it has nothing to give up.
        slot.cxLeast = slot.cx;
        if (b.cx <= 0) {
          const int text = b.pWidget->fontMetrics().horizontalAdvance(b.pWidget->text());
          // A menu button with 30 pixels of text can narrow to 30 + 8 + 6 = 44. The minimum keeps
          // cxLeast from exceeding the natural width, so the spare width taken below is never
          // negative.
          slot.cxLeast = std::min(slot.cx, text + kCaptionMargin + (b.bMenu ? kMenuArrowRoom : 0));
        }
      }
      natural += slot.cx;
      a.places.push_back(slot);
    }
  }
  a.cxDone = m_pImpl->doneButton.empty() ? 0 : m_pImpl->doneButton.front().pWidget->sizeHint().width();
  // A bar not yet given its width keeps one row.
  int excess = cxBar > 0 ? natural + a.cxDone - cxBar : 0;
  int least = 0;
  for (const Arrangement::Place& slot : a.places) least += slot.cxLeast;
  // One row is enough when everything fits, or will once narrowed. Natural widths of 300 and an OK
  // button of 40 in a bar of 320 leave an excess of 20, which fits if the least widths add up to
  // 280 or less.
  if (excess <= 0 || least + a.cxDone <= cxBar) {
    for (Arrangement::Place& slot : a.places) {
      // Spare width is taken from the left until the excess is used up: an excess of 20 over slots
      // with 12, 0 and 12 to spare takes 12, 0 and 8.
      const int give = std::min(std::max(excess, 0), slot.cx - slot.cxLeast);
      slot.cx -= give;
      excess -= give;
    }
    int x = 0;
    for (Arrangement::Place& slot : a.places) {
      slot.x = x;
      x += slot.cx;
    }
    return a;
  }
  int x = 0;
  int row = 0;
  // Only the first row shares its width with the OK button; later rows have the whole bar. The
  // slots still have their natural widths here, as narrowing was not enough.
  int room = cxBar - a.cxDone;
  for (Arrangement::Place& slot : a.places) {
    // The test for x > 0 lets a button wider than a row stay at the row's start, where it would
    // otherwise leave an empty row behind.
    if (x > 0 && x + slot.cx > room) {
      ++row;
      x = 0;
      room = cxBar;
    }
    // A separator does not start a row.
    if (x == 0 && row > 0 && slot.pButton->bSeparator) slot.cx = 0;
    slot.x = x;
    slot.row = row;
    x += slot.cx;
  }
  a.rows = row + 1;
  return a;
}

void CCeCommandBar::LayOut() {
  const int height = RowHeight();
  CRect rc;
  GetClientRect(&rc);
  const Arrangement a = Arrange(rc.Width());
  for (const Arrangement::Place& slot : a.places) {
    Impl::Button& b = *slot.pButton;
    if (!b.bSeparator) {
      const int cy = b.cy > 0 ? b.cy : height;
      // An image button keeps its own height and is centred in the row: 23 pixels in a row of 30
      // start 3 pixels down. A captioned button fills the row.
      b.pWidget->setGeometry(slot.x, slot.row * height + (height - cy) / 2, slot.cx, cy);
    }
  }
  if (!m_pImpl->doneButton.empty()) {
    Impl::Button& b = m_pImpl->doneButton.front();
    // In a bar narrower than the OK button, the button starts at the left edge instead of at a
    // negative position.
    b.pWidget->setGeometry(std::max(rc.right - a.cxDone, 0), 0, a.cxDone, height);
  }
  // A row more or less changes the bar's height, which the frame lays out.
  if (a.rows != m_pImpl->rows) {
    // Stored before the frame is asked, because its new layout may resize the bar and bring LayOut
    // back through OnSize. That inner call then finds the row count unchanged and does not ask
    // again.
    m_pImpl->rows = a.rows;
    if (CFrameWnd* pFrame = GetParentFrame()) pFrame->RecalcLayout();
  }
}

LRESULT CCeCommandBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case TB_CHECKBUTTON: {
      Impl::Button* b = m_pImpl->Find(UINT(wParam));
      if (b == nullptr || b->pWidget == nullptr) return FALSE;
      // The low word of lParam holds the state to set; the rest is ignored.
      b->bPressed = LOWORD(std::uintptr_t(lParam)) != 0;
      b->pWidget->setChecked(b->bPressed);
      return TRUE;
    }
    case TB_ISBUTTONCHECKED: {
      const Impl::Button* b = m_pImpl->Find(UINT(wParam));
      return b != nullptr && b->bPressed ? TRUE : FALSE;
    }
    case TB_BUTTONCOUNT:
      // Counts the toolbar's separators too, but not the New, menu or OK buttons.
      return LRESULT(m_pImpl->imageButtons.size());
    case TB_SETTOOLTIPS: {
      const auto* strings = reinterpret_cast<const LPCWSTR*>(lParam);
      if (strings == nullptr && wParam > 0) return FALSE;
      m_pImpl->tooltips.clear();
      // The strings are copied, so the caller's array need not outlive the message. A null entry
      // becomes an empty text, which keeps the later strings at their positions.
      for (WPARAM i = 0; i < wParam; ++i) m_pImpl->tooltips.emplace_back(strings[i] != nullptr ? strings[i] : u"");
      ApplyTooltips();
      return TRUE;
    }
    default:
      return CWnd::WindowProc(message, wParam, lParam);
  }
}

void CCeCommandBar::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  LayOut();
}

void CCeCommandBar::OnDestroy() {
  CWnd* pOwner = GetParent();
  // The menu belongs to the bar, so an owner that still shows it must let it go here; an owner
  // that has taken another menu keeps that one.
  if (pOwner != nullptr && pOwner->GetMenu() == m_pMenu.get()) pOwner->SetMenu(nullptr);
  if (auto* pFrame = dynamic_cast<CFrameWnd*>(pOwner); pFrame != nullptr && pFrame->m_pCommandBar == this) {
    pFrame->m_pCommandBar = nullptr;
  }
  // An empty Impl instead of a null pointer: Find and the other methods still work on a destroyed
  // bar, and no pointer to a deleted widget remains.
  m_pImpl = std::make_unique<Impl>();  // the widgets go with the window
  CWnd::OnDestroy();
}

// Lists the groups in the order New, menus, images, OK, separators included. Sizes are the
// widgets' current ones, and 0 for a separator.
std::vector<CCeCommandBar::ButtonInfo> CCeCommandBar::ButtonsForTesting() const {
  std::vector<ButtonInfo> result;
  for (auto* group : {&m_pImpl->newButton, &m_pImpl->menuButtons, &m_pImpl->imageButtons, &m_pImpl->doneButton}) {
    for (const Impl::Button& b : *group) {
      ButtonInfo info;
      info.nID = b.nID;
      info.caption = b.caption;
      info.tooltip = b.tooltip;
      info.bMenu = b.bMenu;
      info.bSeparator = b.bSeparator;
      info.bPressed = b.bPressed;
      if (b.pWidget != nullptr) {
        info.cx = b.pWidget->width();
        info.cy = b.pWidget->height();
      }
      result.push_back(info);
    }
  }
  return result;
}

bool CCeCommandBar::IsButtonPressed(UINT nID) const {
  const Impl::Button* b = m_pImpl->Find(nID);
  return b != nullptr && b->bPressed;
}

bool CCeCommandBar::ClickButtonForTesting(UINT nID) {
  Impl::Button* b = m_pImpl->Find(nID);
  if (b == nullptr || b->pWidget == nullptr) return false;
  // Goes through the widget, so the same handler runs as for a mouse click. The result says that
  // the button exists, not that its command was handled.
  b->pWidget->click();
  return true;
}

BOOL CommandBar_Show(HWND hwndCB, BOOL fShow) {
  if (hwndCB == nullptr || hwndCB->m_hWnd == nullptr) return FALSE;
  hwndCB->ShowWindow(fShow ? SW_SHOW : SW_HIDE);
  // The frame lays out again because showing or hiding the bar changes the room left for its other
  // windows.
  if (auto* pFrame = dynamic_cast<CFrameWnd*>(hwndCB->GetParent())) pFrame->RecalcLayout();
  return TRUE;
}

BOOL CommandBar_IsVisible(HWND hwndCB) { return hwndCB != nullptr ? hwndCB->IsWindowVisible() : FALSE; }

HMENU CommandBar_GetMenu(HWND hwndCB, int) {
  // A window of another class, like a null handle, gives a null menu.
  auto* pBar = dynamic_cast<CCeCommandBar*>(hwndCB);
  return pBar != nullptr ? pBar->GetMenuBar() : nullptr;
}

BOOL SHDoneButton(HWND hwndRequester, DWORD dwState) {
  if (hwndRequester == nullptr) return FALSE;
  // The requester may be the frame itself or a window inside one; either way the OK button goes on
  // that frame's command bar.
  auto* pFrame = dynamic_cast<CFrameWnd*>(hwndRequester);
  if (pFrame == nullptr) pFrame = hwndRequester->GetParentFrame();
  CCeCommandBar* pBar = pFrame != nullptr ? pFrame->GetCommandBar() : nullptr;
  if (pBar == nullptr) return FALSE;
  // A state without SHDB_SHOW hides the button, whatever other bits it has.
  pBar->ShowDoneButton((dwState & SHDB_SHOW) != 0 ? TRUE : FALSE);
  return TRUE;
}
