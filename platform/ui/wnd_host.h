// The Qt widget behind a window: shows the window's surface and turns Qt
// events into the window's messages. Framework-internal.
#pragma once

#include <QEvent>
#include <QWidget>

#include <vector>

#include "platform/ui/wnd.h"

class QTabletEvent;
class QTouchEvent;

class WndHost : public QWidget {
 public:
  WndHost(CWnd* pWnd, QWidget* pParent);

  void Detach() { m_pWnd = nullptr; }
  CWnd* Wnd() const { return m_pWnd; }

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
  void Key(UINT message, QKeyEvent* e);

  CWnd* m_pWnd;
  Source m_source = Source::None;  // what holds the stylus down
  int m_nTouchId = -1;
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
