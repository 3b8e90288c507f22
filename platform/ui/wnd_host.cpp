#include "platform/ui/wnd_host.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTabletEvent>
#include <QTouchEvent>
#include <QWheelEvent>
#include <QScrollBar>
#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/ui/accelerators.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/pen_presence.h"
#include "platform/ui/wnd_state.h"

WndHost::WndHost(CWnd* pWnd, QWidget* pParent) : QWidget(pParent), m_pWnd(pWnd) {
  setAttribute(Qt::WA_AcceptTouchEvents);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  // No hover: moves arrive only while a button is down. A tablet's hover
  // does arrive, to know that the stylus is near; it never writes.
  setMouseTracking(false);
  setTabletTracking(true);
  // Qt folds queued pointer and tablet moves into the last one (and turns
  // that on itself for X11 when the application starts); a fast stroke would
  // lose the points between. Every sample reaches the window as its own move.
  QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
  QCoreApplication::setAttribute(Qt::AA_CompressTabletEvents, false);
  PenPresence::Instance().Add(this);
}

WndHost::~WndHost() { PenPresence::Instance().Remove(this); }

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
    case QEvent::NativeGesture:
      return NativeGesture(static_cast<QNativeGestureEvent*>(e)) || QWidget::event(e);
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
  WndState* s = StateOf(m_pWnd);
  if (s->WantedRatio() != s->ratio) {
    // On a screen of another ratio: the surface is made again and the window
    // sized and painted anew; this paint shows paper until then.
    DispatchScope scope;
    s->sizeReported = CSize(-1, -1);
    s->Relayout();
    painter.fillRect(e->rect(), Qt::white);
    return;
  }
  const QRect client(0, 0, s->sizeSurface.cx, s->sizeSurface.cy);
  const QRect r = e->rect().intersected(client);
  if (!r.isEmpty()) {
    const double k = s->ratio;
    painter.drawImage(QRectF(r), s->image, QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k));
  }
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
// With Ctrl held it zooms a window that takes gestures, about the pointer.
void WndHost::wheelEvent(QWheelEvent* e) {
  DispatchScope scope;
  if (m_pWnd == nullptr) {
    e->ignore();
    return;
  }
  if ((e->modifiers() & Qt::ControlModifier) != 0 && e->angleDelta().y() != 0) {
    // One notch (120) zooms by a quarter; a touchpad's finer steps by less.
    constexpr double kNotchScale = 1.25;
    if (Zoom(std::pow(kNotchScale, e->angleDelta().y() / 120.0), e->position())) {
      e->accept();
      return;
    }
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
  if (m_pWnd != nullptr && !m_bStylusReported) {
    m_bStylusReported = true;
    m_pWnd->SendMessage(WM_STYLUSSEEN, 0, 0);
  }
  PenPresence& pen = PenPresence::Instance();
  const UINT end = e->pointerType() == QPointingDevice::PointerType::Eraser ? MK_ERASER : 0;
  switch (e->type()) {
    case QEvent::TabletPress:
      pen.SawPress();  // calls off a touch stroke in progress first
      if (m_source != Source::None) return;
      m_source = Source::Tablet;
      Stylus(WM_LBUTTONDOWN, e->position(), end);
      break;
    case QEvent::TabletMove:
      pen.SawMove();
      // Hover (no touch) never reaches the window.
      if (m_source == Source::Tablet) Stylus(WM_MOUSEMOVE, e->position(), end);
      break;
    case QEvent::TabletRelease:
      pen.SawRelease();
      if (m_source != Source::Tablet) return;
      m_source = Source::None;
      Stylus(WM_LBUTTONUP, e->position(), end);
      break;
    default:
      break;
  }
}

namespace {

// Touch points carry their screen position reliably; the local one depends
// on how the event was delivered.
QPointF Local(const QWidget& w, const QEventPoint& point) { return w.mapFromGlobal(point.globalPosition()); }

const QEventPoint* FindPoint(const QTouchEvent& e, int id) {
  for (const QEventPoint& point : e.points()) {
    if (point.id() == id) return &point;
  }
  return nullptr;
}

}  // namespace

// A window that takes gestures may have fingers pan and zoom; for it, a
// stylus near the screen keeps every touch away (the palm). Any other window
// takes its first finger as the stylus and ignores the others.
bool WndHost::Touch(QTouchEvent* e) {
  e->accept();
  if (m_pWnd == nullptr) return true;
  if (e->type() == QEvent::TouchCancel) {
    if (m_touch == TouchRole::Stylus && m_source == Source::Touch) {
      m_source = Source::None;
      m_pWnd->SendMessage(WM_LBUTTONUP, 0, 0);
    }
    m_touch = TouchRole::None;
    m_fingers.clear();
    return true;
  }
  if (m_touch == TouchRole::None) {
    StartTouch(e);
  } else if (m_nTouchMode != 0 && m_touch != TouchRole::Ignored && PenPresence::Instance().KeepsTouchAway()) {
    StylusArrived();
  } else if (m_touch == TouchRole::Stylus) {
    TouchAsStylus(e);
  } else if (m_touch == TouchRole::Gesture) {
    TouchGesture(e);
  }
  if (e->type() == QEvent::TouchEnd) {
    m_touch = TouchRole::None;
    m_fingers.clear();
  }
  return true;
}

void WndHost::StartTouch(QTouchEvent* e) {
  std::vector<Finger> pressed;
  for (const QEventPoint& point : e->points()) {
    if (point.state() == QEventPoint::Pressed) pressed.push_back(Finger{point.id(), Local(*this, point)});
  }
  if (pressed.empty()) return;
  m_nTouchMode = UINT(m_pWnd->SendMessage(WM_QUERYTOUCHMODE, 0, 0));
  if (m_pWnd == nullptr) return;
  const bool bTwo = pressed.size() > 1 && (m_nTouchMode & TOUCH_TWOFINGERGESTURES) != 0;
  if (m_nTouchMode != 0 && PenPresence::Instance().KeepsTouchAway()) {
    m_touch = TouchRole::Ignored;
  } else if ((m_nTouchMode & TOUCH_ONEFINGERPANS) != 0 || bTwo) {
    m_touch = TouchRole::Gesture;
    m_fingers.assign(pressed.begin(), pressed.begin() + std::ptrdiff_t(std::min<size_t>(pressed.size(), 2)));
    m_panRest = QPointF();
  } else if (m_source == Source::None) {
    m_touch = TouchRole::Stylus;
    m_source = Source::Touch;
    m_nTouchId = pressed.front().id;
    Stylus(WM_LBUTTONDOWN, pressed.front().position, MK_TOUCH);
  } else {
    m_touch = TouchRole::Ignored;  // the mouse or the tablet holds the stylus
  }
}

// The first finger writes. A second one makes it a two-finger gesture where
// the window takes them: the stroke begun is called off.
void WndHost::TouchAsStylus(QTouchEvent* e) {
  const QEventPoint* first = FindPoint(*e, m_nTouchId);
  if ((m_nTouchMode & TOUCH_TWOFINGERGESTURES) != 0 && m_source == Source::Touch) {
    for (const QEventPoint& point : e->points()) {
      if (point.state() != QEventPoint::Pressed || point.id() == m_nTouchId || first == nullptr) continue;
      CancelTouchStroke();
      m_touch = TouchRole::Gesture;
      m_fingers = {Finger{m_nTouchId, Local(*this, *first)}, Finger{point.id(), Local(*this, point)}};
      m_panRest = QPointF();
      return;
    }
  }
  if (first == nullptr || m_source != Source::Touch) return;
  if (first->state() == QEventPoint::Released) {
    m_source = Source::None;
    Stylus(WM_LBUTTONUP, Local(*this, *first), MK_TOUCH);
  } else if (first->state() == QEventPoint::Updated) {
    Stylus(WM_MOUSEMOVE, Local(*this, *first), MK_TOUCH);
  }
}

// The paper follows the middle of the fingers, and with two the zoom follows
// their spread, about that middle. A finger coming or going starts afresh
// from where the fingers are, so nothing jumps.
void WndHost::TouchGesture(QTouchEvent* e) {
  std::vector<Finger> now;
  bool bChanged = false;
  for (const Finger& f : m_fingers) {
    const QEventPoint* point = FindPoint(*e, f.id);
    if (point == nullptr) {
      now.push_back(f);
    } else if (point->state() == QEventPoint::Released) {
      bChanged = true;
    } else {
      now.push_back(Finger{f.id, Local(*this, *point)});
    }
  }
  for (const QEventPoint& point : e->points()) {
    if (point.state() == QEventPoint::Pressed && now.size() < 2 &&
        std::none_of(now.begin(), now.end(), [&](const Finger& f) { return f.id == point.id(); })) {
      now.push_back(Finger{point.id(), Local(*this, point)});
      bChanged = true;
    }
  }
  if (bChanged || now.size() != m_fingers.size()) {
    m_fingers = now;
    return;
  }
  if (now.empty()) return;
  const auto centre = [](const std::vector<Finger>& fingers) {
    QPointF sum;
    for (const Finger& f : fingers) sum += f.position;
    return sum / double(fingers.size());
  };
  const QPointF before = centre(m_fingers);
  const QPointF after = centre(now);
  double scale = 1.0;
  if (now.size() == 2) {
    const QPointF d0 = m_fingers[0].position - m_fingers[1].position;
    const QPointF d1 = now[0].position - now[1].position;
    const double spread0 = std::hypot(d0.x(), d0.y());
    const double spread1 = std::hypot(d1.x(), d1.y());
    if (spread0 >= 1.0 && spread1 >= 1.0) scale = spread1 / spread0;
  }
  m_fingers = now;

  const QPointF pan = after - before + m_panRest;
  const QPoint whole(int(std::lround(pan.x())), int(std::lround(pan.y())));
  m_panRest = pan - QPointF(whole);
  if (!whole.isNull()) {
    GESTUREINFO info;
    const QPoint at = after.toPoint();
    info.ptLocation = POINT{at.x(), at.y()};
    info.ptPan = POINT{whole.x(), whole.y()};
    m_pWnd->SendMessage(WM_GESTURE, GID_PAN, reinterpret_cast<LPARAM>(&info));
    if (m_pWnd == nullptr) return;
  }
  if (scale != 1.0) Zoom(scale, after);
}

void WndHost::CancelTouchStroke() {
  if (m_source != Source::Touch) return;
  m_source = Source::None;
  m_pWnd->SendMessage(WM_CANCELMODE, 0, 0);
}

void WndHost::StylusArrived() {
  if (m_pWnd == nullptr || m_nTouchMode == 0 || m_touch == TouchRole::None) return;
  if (m_touch == TouchRole::Stylus) CancelTouchStroke();
  m_touch = TouchRole::Ignored;
  m_fingers.clear();
}

// A touchpad's pinch.
bool WndHost::NativeGesture(QNativeGestureEvent* e) {
  if (m_pWnd == nullptr || e->gestureType() != Qt::ZoomNativeGesture) return false;
  const double scale = 1.0 + e->value();
  if (!(scale > 0.0)) return false;
  if (!Zoom(scale, e->position())) return false;
  e->accept();
  return true;
}

bool WndHost::Zoom(double scale, QPointF about) {
  GESTUREINFO info;
  const QPoint at = about.toPoint();
  info.ptLocation = POINT{at.x(), at.y()};
  info.dScale = scale;
  return m_pWnd->SendMessage(WM_GESTURE, GID_ZOOM, reinterpret_cast<LPARAM>(&info)) != 0;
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
