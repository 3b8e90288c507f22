// The state behind a CWnd while its window exists: the Qt widget, the client
// surface, the update region, timers and scroll bars. Framework-internal.
#pragma once

#include <QImage>
#include <QPointer>
#include <map>
#include <string>
#include <vector>

#include "platform/ui/wnd.h"

class QScrollBar;
class QTimer;
class WndHost;

struct WndState {
  explicit WndState(CWnd* pOwner) : pWnd(pOwner) {}

  CWnd* pWnd;
  WndHost* pHost = nullptr;
  CWnd* pParent = nullptr;
  DWORD dwStyle = 0;
  int nID = 0;
  std::u16string strText;
  CMenu* pMenu = nullptr;
  bool bCreated = false;  // WM_CREATE succeeded; sizes are reported from then on
  bool bDeferLayout = false;  // scroll bars are being set together
  bool bInRelayout = false;   // a WM_SIZE of this window is being handled

  // The client surface: a QImage whose memory the DCs draw on.
  QImage image;
  PixelSurface surface;
  bool bDevicePixels = false;  // the surface follows the screen's device pixel ratio
  double ratio = 1.0;          // surface pixels per client unit
  CSize sizeSurface;           // the client size the surface was made for
  // The ratio the surface should have now.
  double WantedRatio() const;
  CSize sizeReported{-1, -1};  // the client size of the last WM_SIZE

  CRect rcUpdate;
  bool bErase = false;
  bool bPaintPosted = false;

  std::map<UINT_PTR, QTimer*> timers;  // children of the host

  struct Bar {
    SCROLLINFO info;
    QScrollBar* pBar = nullptr;  // child of the host, made on first use
    bool bShown = false;
  };
  Bar bars[2];  // SB_HORZ, SB_VERT

  std::vector<RECT> screenUpdates;
  MSG current;  // the message being handled, for Default()

  // Size of the whole widget and of the client area (without shown bars).
  CSize FullSize() const;
  CSize ClientSize() const;
  // Places the scroll bars; when the client size changed since the last
  // report, rebuilds the surface, sends WM_SIZE and invalidates the client.
  // A change made while a WM_SIZE is being handled (a scroll bar that
  // appears) is reported by a further WM_SIZE after that one returns, so the
  // handlers see their sizes one after the other, the last one current.
  void Relayout();
  void ResizeSurface(CSize size);
  // Hands client rectangle rc to Qt for repainting from the surface.
  void ShowOnScreen(const RECT& rc);
  void PostPaint();
};

// Messages from Qt enter the framework through one of these; destroying a
// window while one is open defers the deletion of its widget.
class DispatchScope {
 public:
  DispatchScope();
  ~DispatchScope();
  DispatchScope(const DispatchScope&) = delete;
  DispatchScope& operator=(const DispatchScope&) = delete;
  static bool Inside();
};

WndState* StateOf(const CWnd* pWnd);
// The window whose widget is w or contains it; null if none.
CWnd* WndFromWidget(QWidget* w);
