/*
 * Finds the window a Qt dialog belongs to and limits the dialog's size to the screen.
 */
#include "platform/ui/dialog_owner.h"

#include <QWidget>

#include <algorithm>

#include "platform/ui/screen.h"
#include "platform/ui/win_thread.h"
#include "platform/ui/wnd.h"

QWidget* DialogOwnerWidget(HWND owner) {
  // An owner without a live window counts as none.
  CWnd* pOwner = owner != nullptr && owner->m_hWnd != nullptr ? owner : AfxGetMainWnd();
  if (pOwner == nullptr || pOwner->m_hWnd == nullptr || pOwner->GetHostWidget() == nullptr) return nullptr;
  return pOwner->GetHostWidget()->window();
}

void FitDialogToScreen(QWidget* pDialog) {
  const SIZE screen = GetScreenSize();
  pDialog->ensurePolished();
  const QSize wanted = pDialog->sizeHint().expandedTo(pDialog->minimumSizeHint());
  const QSize fitted(std::min(wanted.width(), int(screen.cx)), std::min(wanted.height(), int(screen.cy)));
  if (fitted != wanted) {
    // The minimum would otherwise hold resize back. Wanting 500 x 300 on a 480 x 640 screen gives
    // 480 x 300.
    pDialog->setMinimumSize(0, 0);
    pDialog->resize(fitted);
  }
}
