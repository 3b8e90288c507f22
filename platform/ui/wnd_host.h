// The Qt widget behind a window: shows the window's surface and turns Qt
// events into the window's messages. Framework-internal.
#pragma once

#include <QEvent>
#include <QWidget>

#include <QPointF>

#include <vector>

#include "platform/ui/wnd.h"

class QNativeGestureEvent;
class QTabletEvent;
class QTouchEvent;

class WndHost : public QWidget {
 public:
  WndHost(CWnd* pWnd, QWidget* pParent);
  ~WndHost() override;

  void Detach() { m_pWnd = nullptr; }
  CWnd* Wnd() const { return m_pWnd; }

  // A tablet's stylus came near: a touch in progress is the palm, and what
  // it did is called off.
  void StylusArrived();

  // Custom events: a posted message and the paint of the update region.
  static QEvent::Type PostedMessageType();
  static QEvent::Type PaintRequestType();

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void tabletEvent(QTabletEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  enum class Source { None, Mouse, Tablet, Touch };
  // extraFlags: the MK_ flags of the pointer beyond the button (MK_ERASER).
  void Stylus(UINT message, QPointF position, UINT extraFlags = 0);
  bool Touch(QTouchEvent* e);
  void StartTouch(QTouchEvent* e);
  void TouchAsStylus(QTouchEvent* e);
  void TouchGesture(QTouchEvent* e);
  void CancelTouchStroke();
  bool NativeGesture(QNativeGestureEvent* e);
  // A GID_ZOOM by this factor about a client position; false when the window
  // does not take gestures.
  bool Zoom(double scale, QPointF about);
  void Key(UINT message, QKeyEvent* e);

  CWnd* m_pWnd;
  Source m_source = Source::None;  // what holds the stylus down
  int m_nTouchId = -1;
  // What the fingers on the window do, from the first touching it until the
  // last leaves: write (as the stylus), pan and zoom, or nothing.
  enum class TouchRole { None, Stylus, Gesture, Ignored };
  struct Finger {
    int id;
    QPointF position;  // client pixels, as last used
  };
  TouchRole m_touch = TouchRole::None;
  UINT m_nTouchMode = 0;  // the window's answer to WM_QUERYTOUCHMODE
  std::vector<Finger> m_fingers;  // at most two steer a gesture
  QPointF m_panRest;  // the part of a pan below a pixel, not yet sent
  bool m_bStylusReported = false;
  std::vector<UINT> m_heldKeys;  // pressed here and not yet released
};

class PostedMessageEvent : public QEvent {
 public:
  PostedMessageEvent(UINT m, WPARAM w, LPARAM l)
      : QEvent(WndHost::PostedMessageType()), message(m), wParam(w), lParam(l) {}
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
