#include "platform/ui/wnd_host.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTabletEvent>
#include <QTouchEvent>
#include <QWheelEvent>
#include <QScrollBar>
#include <QCoreApplication>

#include <utility>

#include "platform/ui/accelerators.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/wnd_state.h"

WndHost::WndHost(CWnd* pWnd, QWidget* pParent) : QWidget(pParent), m_pWnd(pWnd) {
  setAttribute(Qt::WA_AcceptTouchEvents);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  // No hover: moves arrive only while a button is down.
  setMouseTracking(false);
}

QEvent::Type WndHost::PostedMessageType() {
  static const auto type = QEvent::Type(QEvent::registerEventType());
  return type;
}

QEvent::Type WndHost::PaintRequestType() {
  static const auto type = QEvent::Type(QEvent::registerEventType());
  return type;
}

bool WndHost::event(QEvent* e) {
  DispatchScope scope;
  if (m_pWnd == nullptr) return QWidget::event(e);
  if (e->type() == PostedMessageType()) {
    auto* posted = static_cast<PostedMessageEvent*>(e);
    m_pWnd->SendMessage(posted->message, posted->wParam, posted->lParam);
    return true;
  }
  if (e->type() == PaintRequestType()) {
    WndState* s = StateOf(m_pWnd);
    s->bPaintPosted = false;
    if (!s->rcUpdate.IsRectEmpty()) m_pWnd->SendMessage(WM_PAINT);
    return true;
  }
  switch (e->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
      return Touch(static_cast<QTouchEvent*>(e));
    default:
      return QWidget::event(e);
  }
}

void WndHost::paintEvent(QPaintEvent* e) {
  QPainter painter(this);
  if (m_pWnd == nullptr) {
    painter.fillRect(e->rect(), Qt::white);
    return;
  }
  const WndState* s = StateOf(m_pWnd);
  const QRect client(0, 0, s->surface.width, s->surface.height);
  const QRect r = e->rect().intersected(client);
  if (!r.isEmpty()) painter.drawImage(r.topLeft(), s->image, r);
  // The corner between two scroll bars belongs to no surface.
  const QRegion rest = QRegion(e->rect()).subtracted(QRegion(client));
  for (const QRect& part : rest) painter.fillRect(part, palette().window());
}

void WndHost::resizeEvent(QResizeEvent*) {
  DispatchScope scope;
  if (m_pWnd != nullptr) StateOf(m_pWnd)->Relayout();
}

void WndHost::Stylus(UINT message, QPointF position, UINT extraFlags) {
  if (m_pWnd == nullptr) return;
  const QPoint p = position.toPoint();
  const UINT flags = (message == WM_LBUTTONUP ? 0 : MK_LBUTTON) | extraFlags;
  m_pWnd->SendMessage(message, flags, MAKELPARAM(WORD(p.x()), WORD(p.y())));
}

void WndHost::mousePressEvent(QMouseEvent* e) {
  DispatchScope scope;
  if (e->button() != Qt::LeftButton || m_source != Source::None) return;
  m_source = Source::Mouse;
  Stylus(WM_LBUTTONDOWN, e->position());
}

void WndHost::mouseMoveEvent(QMouseEvent* e) {
  DispatchScope scope;
  if (m_source == Source::Mouse && (e->buttons() & Qt::LeftButton)) Stylus(WM_MOUSEMOVE, e->position());
}

void WndHost::mouseReleaseEvent(QMouseEvent* e) {
  DispatchScope scope;
  if (e->button() != Qt::LeftButton || m_source != Source::Mouse) return;
  m_source = Source::None;
  Stylus(WM_LBUTTONUP, e->position());
}

// The wheel over a window turns its own scroll bar (the horizontal one for a
// sideways wheel), which scrolls the window the way the bar's messages do.
void WndHost::wheelEvent(QWheelEvent* e) {
  if (m_pWnd == nullptr) {
    e->ignore();
    return;
  }
  const WndState::Bar& b = StateOf(m_pWnd)->bars[e->angleDelta().y() == 0 ? SB_HORZ : SB_VERT];
  QScrollBar* bar = b.pBar;
  if (bar == nullptr || !b.bShown) {
    e->ignore();
    return;
  }
  QCoreApplication::sendEvent(bar, e);
}

void WndHost::tabletEvent(QTabletEvent* e) {
  DispatchScope scope;
  e->accept();  // no mouse events made up from it
  const UINT end = e->pointerType() == QPointingDevice::PointerType::Eraser ? MK_ERASER : 0;
  switch (e->type()) {
    case QEvent::TabletPress:
      if (m_source != Source::None) return;
      m_source = Source::Tablet;
      Stylus(WM_LBUTTONDOWN, e->position(), end);
      break;
    case QEvent::TabletMove:
      if (m_source == Source::Tablet) Stylus(WM_MOUSEMOVE, e->position(), end);
      break;
    case QEvent::TabletRelease:
      if (m_source != Source::Tablet) return;
      m_source = Source::None;
      Stylus(WM_LBUTTONUP, e->position(), end);
      break;
    default:
      break;
  }
}

// Only the first finger writes; the others are ignored until it lifts.
bool WndHost::Touch(QTouchEvent* e) {
  e->accept();
  for (const QEventPoint& point : e->points()) {
    if (e->type() == QEvent::TouchCancel) break;
    // Touch points carry their screen position reliably; the local one
    // depends on how the event was delivered.
    const QPointF local = mapFromGlobal(point.globalPosition());
    if (point.state() == QEventPoint::Pressed && m_source == Source::None) {
      m_source = Source::Touch;
      m_nTouchId = point.id();
      Stylus(WM_LBUTTONDOWN, local);
    } else if (m_source == Source::Touch && point.id() == m_nTouchId) {
      if (point.state() == QEventPoint::Released) {
        m_source = Source::None;
        Stylus(WM_LBUTTONUP, local);
      } else if (point.state() == QEventPoint::Updated) {
        Stylus(WM_MOUSEMOVE, local);
      }
    }
  }
  if (e->type() == QEvent::TouchCancel && m_source == Source::Touch) {
    m_source = Source::None;
    m_pWnd->SendMessage(WM_LBUTTONUP, 0, 0);
  }
  return true;
}

void WndHost::Key(UINT message, QKeyEvent* e) {
  const Qt::KeyboardModifiers mods = e->modifiers();
  SetCurrentKeyModifiers({(mods & Qt::ControlModifier) != 0, (mods & Qt::ShiftModifier) != 0,
                          (mods & Qt::AltModifier) != 0});
  const UINT vk = VirtualKeyFromQtKey(e->key(), (mods & Qt::KeypadModifier) != 0);
  if (vk == 0 || m_pWnd == nullptr) {
    e->ignore();
    return;
  }
  // lParam: repeat count 1; bit 30 the previous key state, bit 31 the
  // transition (set for key-up).
  DWORD lParam = 1;
  if (message == WM_KEYUP) lParam |= 0xC0000000u;
  if (message == WM_KEYDOWN && e->isAutoRepeat()) lParam |= 0x40000000u;
  std::erase(m_heldKeys, vk);
  if (message == WM_KEYDOWN) m_heldKeys.push_back(vk);
  MSG msg{m_pWnd, message, vk, LPARAM(lParam)};
  // Up to the window's top level: a dialog's keys are not its owner's.
  for (CWnd* p = m_pWnd; p != nullptr; p = p->GetParent()) {
    if (p->PreTranslateMessage(&msg)) return;
    if ((p->GetStyle() & WS_CHILD) == 0) break;
  }
  m_pWnd->SendMessage(message, vk, LPARAM(lParam));
}

void WndHost::keyPressEvent(QKeyEvent* e) {
  DispatchScope scope;
  Key(WM_KEYDOWN, e);
}

void WndHost::keyReleaseEvent(QKeyEvent* e) {
  DispatchScope scope;
  // Held keys repeat as key-downs only.
  if (e->isAutoRepeat()) return;
  Key(WM_KEYUP, e);
}

// The release of a key held while the focus goes (a menu opens, another
// program is brought up) reaches someone else; the window takes it as
// released now, or it would act on it as held until pressed again.
void WndHost::focusOutEvent(QFocusEvent* e) {
  DispatchScope scope;
  QWidget::focusOutEvent(e);
  const std::vector<UINT> held = std::exchange(m_heldKeys, {});
  for (UINT vk : held) {
    if (m_pWnd == nullptr) break;
    m_pWnd->SendMessage(WM_KEYUP, vk, LPARAM(0xC0000001u));
  }
}

void WndHost::focusInEvent(QFocusEvent* e) {
  DispatchScope scope;
  QWidget::focusInEvent(e);
  if (m_pWnd != nullptr) m_pWnd->SendMessage(WM_SETFOCUS, 0, 0);
}

// The window manager's close button asks the window like WM_CLOSE does.
void WndHost::closeEvent(QCloseEvent* e) {
  DispatchScope scope;
  e->ignore();
  if (m_pWnd != nullptr) m_pWnd->SendMessage(WM_CLOSE);
}
