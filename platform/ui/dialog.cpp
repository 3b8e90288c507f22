#include "platform/ui/dialog.h"

#include "platform/core/utf.h"
#include "platform/ui/screen.h"
#include "platform/ui/win_thread.h"

#include <QApplication>
#include <QEventLoop>
#include <QFontInfo>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace {

std::function<void(CDialog&)>& ModalHook() {
  static std::function<void(CDialog&)> hook;
  return hook;
}

// The strip of OK (and Cancel, where there is input to cancel) that a
// template without them gets, in units.
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonMargin = 4;

bool HasControl(const DialogTemplate& t, int nID) {
  return std::any_of(t.controls.begin(), t.controls.end(),
                     [nID](const DialogControlTemplate& c) { return c.nID == nID; });
}

// A dialog that only shows things (texts, icons) has nothing to cancel.
bool HasInputControl(const DialogTemplate& t) {
  return std::any_of(t.controls.begin(), t.controls.end(), [](const DialogControlTemplate& c) {
    return c.kind == DialogControlKind::Trackbar || c.kind == DialogControlKind::AutoCheckBox;
  });
}

// What a window manager adds around a dialog (borders, title bar), kept
// free when a dialog is fitted to a small screen.
constexpr int kFrameAllowanceX = 8;
constexpr int kFrameAllowanceY = 30;

// The template's size in units with the button strip CreateFromTemplate adds.
SIZE TemplateUnits(const DialogTemplate& t) {
  const bool needStrip = !HasControl(t, int(IDOK)) || (!HasControl(t, int(IDCANCEL)) && HasInputControl(t));
  return SIZE{t.cx, t.cy + (needStrip ? kButtonHeight + 2 * kButtonMargin : 0)};
}

// A desktop's screen, unlike a handheld's 240 or 480 (VGA) pixels: its
// dialogs speak in the main window's font, not in the template's points at
// a handheld's dpi, which there would make them twice as large.
bool IsDesktopScreen(SIZE screen) { return screen.cx > 640 && screen.cy > 480; }

// The font's pixel height: on a handheld its points at the dpi the units
// assume; on a desktop that of the application's font, which the main
// window shows.
int FontPixels(int nPoints, SIZE screen) {
  if (IsDesktopScreen(screen) && qApp != nullptr) {
    const int pixels = QFontInfo(QApplication::font()).pixelSize();
    if (pixels > 0) return pixels;
  }
  return (nPoints * DialogScreenDpi(screen.cx) + 36) / 72;
}

// The units of a font of that many pixels, in the proportions of the
// handheld's (6 x 13 for the 10.7 pixels of 8 points at 96 dpi).
DialogBaseUnits UnitsOfPixels(int nPixels) {
  return DialogBaseUnits{std::max(1, (nPixels * 9 + 8) / 16), std::max(1, (nPixels * 39 + 16) / 32)};
}

DialogBaseUnits UnfittedUnits(int nPoints, SIZE screen) {
  if (IsDesktopScreen(screen) && qApp != nullptr) return UnitsOfPixels(FontPixels(nPoints, screen));
  return DialogFontBaseUnits(nPoints, DialogScreenDpi(screen.cx));
}

// The owner's top-level window: the main window unless the caller named one.
CWnd* OwnerWindow(CWnd* pParent) {
  CWnd* pOwner = pParent != nullptr ? pParent : AfxGetMainWnd();
  while (pOwner != nullptr && (pOwner->GetStyle() & WS_CHILD) != 0) pOwner = pOwner->GetParent();
  return pOwner != nullptr && pOwner->m_hWnd != nullptr ? pOwner : nullptr;
}

}  // namespace

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_MESSAGE(WM_INITDIALOG, &CDialog::OnInitDialogMessage)
  ON_COMMAND(IDOK, &CDialog::OnIdOk)
  ON_COMMAND(IDCANCEL, &CDialog::OnIdCancel)
  ON_WM_CLOSE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() = default;

void CDialog::SetModalHookForTesting(std::function<void(CDialog&)> hook) {
  ModalHook() = std::move(hook);
}

// A dialog larger than the screen (the About box on a 240-pixel screen) gets
// smaller units, so that all of it is seen.
DialogBaseUnits CDialog::GetBaseUnits() const {
  const DialogTemplate* t = FindDialogTemplate(m_nIDTemplate);
  const SIZE screen = GetScreenSize();
  DialogBaseUnits base = UnfittedUnits(t != nullptr ? t->nFontPoints : 8, screen);
  if (t == nullptr) return base;
  const SIZE units = TemplateUnits(*t);
  while (base.cx > 1 && MapDialogUnits({0, 0, units.cx, 0}, base).right > screen.cx - kFrameAllowanceX) --base.cx;
  while (base.cy > 1 && MapDialogUnits({0, 0, 0, units.cy}, base).bottom > screen.cy - kFrameAllowanceY) --base.cy;
  return base;
}

void CDialog::MapDialogRect(LPRECT lpRect) const {
  if (lpRect != nullptr) {
    *lpRect = MapDialogUnits(*lpRect, GetBaseUnits());
  }
}

BOOL CDialog::CreateFromTemplate() {
  const DialogTemplate* t = FindDialogTemplate(m_nIDTemplate);
  if (t == nullptr) {
    return FALSE;
  }
  const DialogBaseUnits base = GetBaseUnits();
  const DialogBaseUnits unfitted = UnfittedUnits(t->nFontPoints, GetScreenSize());
  std::vector<DialogControlTemplate> controls = t->controls;
  int cyUnits = t->cy;
  const bool needOk = !HasControl(*t, int(IDOK));
  const bool needCancel = !HasControl(*t, int(IDCANCEL)) && HasInputControl(*t);
  if (needOk || needCancel) {
    const int y = t->cy + kButtonMargin;
    int x = t->cx - kButtonMargin;
    auto addButton = [&](int nID, const char* text, DialogControlKind kind) {
      x -= kButtonWidth;
      DialogControlTemplate button;
      button.kind = kind;
      button.nID = nID;
      button.strText = text;
      button.x = x;
      button.y = y;
      button.cx = kButtonWidth;
      button.cy = kButtonHeight;
      controls.push_back(button);
      x -= kButtonMargin;
    };
    if (needCancel) {
      addButton(int(IDCANCEL), "Cancel", DialogControlKind::PushButton);
    }
    if (needOk) {
      addButton(int(IDOK), "OK", DialogControlKind::DefPushButton);
    }
    cyUnits += kButtonHeight + 2 * kButtonMargin;
  }
  const RECT client = MapDialogUnits({0, 0, t->cx, cyUnits}, base);
  const std::u16string caption = Utf8ToUtf16(t->strCaption);
  // Owned by the main window, a dialog can never end up behind the window
  // it blocks.
  CWnd* pOwner = OwnerWindow(m_pParentWnd);
  if (!Create(nullptr, caption.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU, client, pOwner, 0)) {
    return FALSE;
  }
  // Smaller with units made smaller to fit the screen.
  int nFontPixels = FontPixels(t->nFontPoints, GetScreenSize());
  nFontPixels = std::max(1, nFontPixels * std::min(base.cx * unfitted.cy, base.cy * unfitted.cx) /
                                std::max(1, unfitted.cx * unfitted.cy));
  for (const DialogControlTemplate& c : controls) {
    auto* pControl = new CDialogControl(c);
    const RECT rect = MapDialogUnits({c.x, c.y, c.x + c.cx, c.y + c.cy}, base);
    if (!pControl->CreateControl(this, rect, nFontPixels)) {
      delete pControl;
    }
  }
  if (t->bCenter || pOwner != nullptr) {
    CenterWindow(pOwner);
  }
  KeepOnScreen();
  return TRUE;
}

// Centred on a window partly off the screen, a dialog still shows whole.
void CDialog::KeepOnScreen() {
  CRect rc;
  GetWindowRect(&rc);
  const SIZE screen = GetScreenSize();
  const int x = std::max(0, std::min<int>(rc.left, screen.cx - rc.Width()));
  const int y = std::max(0, std::min<int>(rc.top, screen.cy - rc.Height()));
  if (x != rc.left || y != rc.top) MoveWindow(x, y, rc.Width(), rc.Height(), FALSE);
}

INT_PTR CDialog::DoModal() {
  m_bEnded = false;
  m_nModalResult = -1;
  if (!CreateFromTemplate()) {
    return -1;
  }
  SendMessage(WM_INITDIALOG, 0, 0);
  if (!m_bEnded && m_hWnd != nullptr) {
    QWidget* host = GetHostWidget();
    host->setWindowModality(Qt::ApplicationModal);
    ShowWindow(SW_SHOW);
    QEventLoop loop;
    m_pLoop = &loop;
    // The hook must not run once DoModal has returned.
    auto pending = std::make_shared<bool>(true);
    if (ModalHook()) {
      QTimer::singleShot(0, host, [this, pending] {
        if (!*pending || !ModalHook()) {
          return;
        }
        ModalHook()(*this);
        if (!m_bEnded) {
          EndDialog(IDCANCEL);
        }
      });
    }
    if (!m_bEnded) {
      loop.exec();
    }
    m_pLoop = nullptr;
    *pending = false;
  }
  if (m_hWnd != nullptr) {
    DestroyWindow();
  }
  return m_nModalResult;
}

void CDialog::EndDialog(int nResult) {
  m_nModalResult = nResult;
  m_bEnded = true;
  if (m_hWnd != nullptr) {
    ShowWindow(SW_HIDE);
  }
  if (m_pLoop != nullptr) {
    static_cast<QEventLoop*>(m_pLoop)->quit();
  }
}

LRESULT CDialog::OnInitDialogMessage(WPARAM, LPARAM) {
  const BOOL bFocusFirst = OnInitDialog();
  if (bFocusFirst && m_hWnd != nullptr) {
    for (const DialogControlTemplate& c : FindDialogTemplate(m_nIDTemplate)->controls) {
      if (c.kind != DialogControlKind::Static && c.kind != DialogControlKind::Icon) {
        if (CWnd* pControl = GetDlgItem(c.nID)) {
          pControl->SetFocus();
          break;
        }
      }
    }
  }
  return bFocusFirst;
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange dx(this, bSaveAndValidate);
  DoDataExchange(&dx);
  return dx.m_bFailed ? FALSE : TRUE;
}

void CDialog::OnOK() {
  if (UpdateData(TRUE)) {
    EndDialog(IDOK);
  }
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::OnClose() { OnCancel(); }

void CDialog::OnDestroy() {
  if (!m_bEnded) {
    m_nModalResult = IDCANCEL;
    EndDialog(IDCANCEL);
  }
  CWnd::OnDestroy();
}

LRESULT CDialog::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* pControl = GetDlgItem(nID);
  return pControl != nullptr ? pControl->SendMessage(message, wParam, lParam) : 0;
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN) {
    if (pMsg->wParam == VK_ESCAPE) {
      OnCancel();
      return TRUE;
    }
    if (pMsg->wParam == VK_RETURN) {
      OnOK();
      return TRUE;
    }
  }
  return CWnd::PreTranslateMessage(pMsg);
}
