/*
 * Keeps a window's client surface and scroll bars in step with the size of its Qt widget. Relayout
 * places the bars, then has ResizeSurface rebuild the image before WM_SIZE goes out, so a handler
 * already finds a surface of the new size. For output, ShowOnScreen records a rectangle and asks
 * Qt to repaint it, while PostPaint queues a paint request on the host.
 */
#include "platform/ui/wnd_state.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/ui/screen.h"
#include "platform/ui/wnd_host.h"

CSize WndState::FullSize() const {
  if (pHost == nullptr) return {};
  return {pHost->width(), pHost->height()};
}

CSize WndState::ClientSize() const {
  CSize size = FullSize();
  if (bars[SB_VERT].bShown) size.cx -= GetSystemMetrics(SM_CXVSCROLL);
  if (bars[SB_HORZ].bShown) size.cy -= GetSystemMetrics(SM_CYHSCROLL);
  // A widget smaller than its bars would come out negative here.
  return {std::max<int>(size.cx, 0), std::max<int>(size.cy, 0)};
}

double WndState::WantedRatio() const {
  if (!bDevicePixels || pHost == nullptr) return 1.0;
  const double r = pHost->devicePixelRatioF();
  return r > 0.0 ? r : 1.0;
}

void WndState::ResizeSurface(CSize logical) {
  const double r = WantedRatio();
  if (logical == sizeSurface && r == ratio && !image.isNull()) return;
  sizeSurface = logical;
  ratio = r;
  // Rounded up so a partly covered pixel is kept: 101 units at ratio 1.5 give 152 pixels.
  const CSize size(static_cast<int>(std::ceil(logical.cx * r)), static_cast<int>(std::ceil(logical.cy * r)));
  // At least 1 x 1, since a QImage without area is null and would defeat the early return above;
  // surface still gets the size 0.
  QImage resized(std::max<int>(size.cx, 1), std::max<int>(size.cy, 1), QImage::Format_RGB32);
  resized.fill(Qt::white);
  // Keep what was drawn where the old and new areas overlap.
  const int rows = std::min(image.height(), resized.height());
  const int bytes = std::min(image.width(), resized.width()) * 4;
  for (int y = 0; y < rows && bytes > 0; ++y) {
    std::memcpy(resized.scanLine(y), image.constScanLine(y), size_t(bytes));
  }
  resized.setDevicePixelRatio(r);
  image = std::move(resized);
  // Borrowed from image, so it must be taken again whenever image is replaced.
  surface.bits = image.bits();
  surface.width = size.cx;
  surface.height = size.cy;
  surface.stride = int(image.bytesPerLine());
  surface.format = PixelFormat::Xrgb32;
  if (size.cx <= 0 || size.cy <= 0) {
    surface.width = std::max<int>(size.cx, 0);
    surface.height = std::max<int>(size.cy, 0);
  }
}

void WndState::Relayout() {
  if (pHost == nullptr || bDeferLayout) return;
  const int cxBar = GetSystemMetrics(SM_CXVSCROLL);
  const int cyBar = GetSystemMetrics(SM_CYHSCROLL);
  const CSize client = ClientSize();
  if (Bar& h = bars[SB_HORZ]; h.pBar != nullptr) {
    h.pBar->setGeometry(0, client.cy, client.cx, cyBar);
    h.pBar->setVisible(h.bShown);
  }
  if (Bar& v = bars[SB_VERT]; v.pBar != nullptr) {
    v.pBar->setGeometry(client.cx, 0, cxBar, client.cy);
    v.pBar->setVisible(v.bShown);
  }
  if (!bCreated || bInRelayout) return;
  CWnd* w = pWnd;
  // This copy outlives the window, so it can be read before w or any member is touched again.
  const std::shared_ptr<bool> alive = w->m_pAlive;
  bInRelayout = true;
  // The limit stops handlers that keep showing and hiding a bar from looping for ever.
  for (int round = 0; round < 8; ++round) {
    const CSize size = ClientSize();
    if (size == sizeReported) break;
    ResizeSurface(size);
    sizeReported = size;
    w->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(WORD(size.cx), WORD(size.cy)));
    if (!*alive || w->m_hWnd == nullptr) return;  // destroyed by a handler
    w->Invalidate(TRUE);
  }
  bInRelayout = false;
}

void WndState::ShowOnScreen(const RECT& rc) {
  CRect r;
  if (pHost == nullptr || !r.IntersectRect(rc, CRect(0, 0, sizeSurface.cx, sizeSurface.cy))) return;
  screenUpdates.push_back(r);
  pHost->update(r.left, r.top, r.Width(), r.Height());
}

void WndState::PostPaint() {
  // Further requests merge into the one already posted.
  if (bPaintPosted || pHost == nullptr) return;
  bPaintPosted = true;
  QCoreApplication::postEvent(pHost, new QEvent(WndHost::PaintRequestType()), Qt::LowEventPriority);
}
