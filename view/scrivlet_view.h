// The note view: shows the open note, takes the stylus and answers the note's
// commands. Its handlers live in one file per concern (view_*.cpp).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/geometry.h"
#include "model/stroke.h"
#include "platform/gdi/cdc.h"
#include "platform/ui/scroll_view.h"

class CScrivletDoc;
class DrawObject;
class Note;
class PathEraser;

struct DoublePoint {
  double x = 0.0;
  double y = 0.0;
};

class CScrivletView : public CScrollView {
  DECLARE_DYNCREATE(CScrivletView)

 public:
  CScrivletView();
  ~CScrivletView() override;

  CScrivletDoc* GetDocument() const;
  Note& GetNote() const;

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
  BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
              CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitialUpdate() override;
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  void OnDraw(CDC* pDC) override;

  // Invalidates the whole client (erasing only without double buffering) and
  // paints through a window DC at once instead of waiting for WM_PAINT,
  // unless redraws are held.
  void RedrawNow();
  // Paints the whole client through the off-screen buffer whatever the
  // buffering setting, which is put back afterwards (marker ink, selection).
  void RedrawBuffered();

  // The lasso's own pen and the colour of the whole selection overlay: one
  // pixel whatever pen writes, so the lasso's outer bounds and its handles
  // hug the line drawn.
  static constexpr COLORREF kSelectionColour = 0x00808080;
  static constexpr PenStyle kLassoPen{1, kSelectionColour, 0};

  static void GetScreenRect(Rect& out);
  static bool IsHighResScreen();

  // Pens and tools.
  void UpdatePenMarks(UINT nCurrentID);
  void SetSelectTool(bool bSelect);
  void UpdateViewMarks();  // paper, Auto scroll and Read only, after the note
  // Deselects every stroke, ends any drag and removes the lasso.
  void DropSelection();
  // The same without a redraw, for a note the document has just replaced.
  void ForgetSelection();
  // Ends a move or resize of the selection as the lift would, so that a
  // command that arrives with the stylus down (Undo, Redo, a turn) finds the
  // edit complete, one undo step; the rest of that stylus gesture does
  // nothing.
  void EndSelectionDrag();
  // The selection tool's side of the stylus messages: s in client pixels,
  // p the same point in note units.
  void SelectionPenDown(CPoint s, Point p);
  void SelectionPenMove(CPoint s, Point p);
  void SelectionPenUp();

  // The eraser: the tool, and the drag of the eraser tool or of a pen's
  // eraser end (client pixels).
  void SetEraserTool(bool bOn);
  void EraserPenDown(CPoint s);
  void EraserPenMove(CPoint s);
  void EraserPenUp();
  void EndEraserDrag();
  // Repaints the client boxes of strokes that are gone (note units).
  void RepaintNoteBoxes(const std::vector<Rect>& boxes);

  // The clipboard. A new lasso, closed, round the selected strokes; the
  // greyed states of Cut, Copy and Paste.
  void LassoSelection();
  void UpdateEditMarks();

  // Fingers: whether one writes now (the setting, and a stylus seen), the
  // mark of "Write with touch", the paper moved by client pixels, a zoom
  // that keeps the note point under a client position.
  void LoadTouchOptions();
  bool TouchWritesNow() const;
  void UpdateTouchMark();
  void PanPaper(int dx, int dy);
  void ZoomAboutPoint(double dZoom, CPoint about);
  void SetRedoAside();
  void DropRedoSetAside();
  void RestoreRedoSetAside();
  // The paper scrolled to a device position, limited to the scroll range,
  // and for the stylus's drag to whole scroll lines.
  void ScrollPaperTo(std::int64_t x, std::int64_t y, bool bWholeLines);

  // Zoom, fit and scrolling.
  void SetZoom(double dZoom, int nScrollX, int nScrollY);
  // A zoom the user chose (a zoom command, a fit, the wheel, a pinch): the
  // note keeps the position it scrolled to, as it keeps a scrolled one.
  void ChooseZoom(double dZoom, Point scroll);
  void ZoomAboutCentre(double dZoom);
  void FitWidth();
  void FitHeight();
  void FitAll();
  void FitSelection();
  void UpdateScrollSizes();
  // The note point at the window centre, and scrolling (as far as the range
  // allows) to bring a note point there; the note keeps the new position.
  DoublePoint CentreNotePoint() const;
  void CentreOn(DoublePoint p);

  // Auto scroll, modes and keys.
  void UpdateAutoScroll(int y, BOOL bLift);
  void OnAutoScrollTick();
  // Kills the auto-scroll timer if it runs and forgets the lowest ink.
  void StopAutoScroll();
  void LeaveFullScreen();
  void SetKeyState(UINT nKey, BOOL bHeld);
  void OnKeyScrollTick();

  void DrawSelectionOverlay(bool bWithHighlights, CDC* pDC);

  // The marks on the frame's command bar: a toolbar button pressed or
  // released, a menu item of the frame's menu checked or not.
  void CheckFrameButton(UINT nID, BOOL bPressed);
  void CheckFrameMenuItem(UINT nID, bool bChecked);
  void EnableFrameMenuItem(UINT nID, bool bEnabled);

  // The whole state, in declaration order.
  Stroke* m_pSelection = nullptr;  // owned
  BOOL m_bMovingSelection = FALSE;
  BOOL m_bPenDown = FALSE;
  BOOL m_bResizingSelection = FALSE;
  SIZE m_sizeTotal;
  POINT m_ptScroll{0, 0};
  double m_dZoom = 1.0;
  SIZE m_sizeClient;
  BOOL m_bAutoScroll = TRUE;
  BOOL m_bReadOnly = FALSE;
  int m_nScrollTick = 0;
  int m_nGlideStartY = 0;
  BOOL m_bFullScreen = FALSE;
  RECT m_rcSavedFrame;
  BOOL m_bKeyUp = FALSE;
  BOOL m_bKeyDown = FALSE;
  BOOL m_bKeyLeft = FALSE;
  BOOL m_bKeyRight = FALSE;
  POINT m_ptLastPen;
  POINT m_ptScrollAtPenDown;
  HPEN m_hSelectPen = nullptr;
  RECT m_rcHandles[8];
  RECT m_rcResizeStart;
  Point m_ptResizeAnchor;  // note units: where the stylus took the handle
  int m_nHandle = -1;
  PenStyle m_pen;
  bool m_bSelectTool = false;
  UINT m_nAutoScrollTimer = 0;
  int m_nInkBottom = 0;
  HBITMAP m_hbmBuffer = nullptr;
  CDC m_dcBuffer;
  BOOL m_bDoubleBuffer = FALSE;
  // The current selection drag: how far it has moved the selection, in note
  // units, and whether it has made its undo step yet (it does at its first
  // change, so a press without a change leaves the history alone).
  Point m_ptDragShift;
  bool m_bDragRecorded = false;
  // While above 0, RedrawNow only invalidates (document updates).
  int m_nHeldRedraws = 0;
  bool m_bEraserTool = false;
  bool m_bErasing = false;                 // this press of the stylus erases
  std::unique_ptr<PathEraser> m_pEraser;   // while erasing
  Point m_ptEraserLast;                    // note units
  BOOL m_bModifiedAtPress = FALSE;         // the document, before this press
  // The redo list a finger's stroke set aside (owned): back if the stroke is
  // taken back, destroyed when it stays.
  DrawObject* m_pSetAsideRedoFirst = nullptr;
  DrawObject* m_pSetAsideRedoLast = nullptr;
  int m_nTouchWrites = 0;                  // a TouchWrites
  bool m_bStylusSeen = false;
  // Full screen: the scroll position and zoom it was entered with, given
  // back on leaving unless the paper was moved or zoomed meanwhile.
  POINT m_ptScrollBeforeFullScreen{0, 0};
  double m_dZoomBeforeFullScreen = 1.0;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnDestroy();
  void OnSize(UINT nType, int cx, int cy);
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnMouseMove(UINT nFlags, CPoint point);
  void OnLButtonUp(UINT nFlags, CPoint point);
  void DrawLiveStroke();
  void RecordDragStep();
  void FollowTurn(const DrawObject* pStep);
  void FollowStep(const DrawObject* pStep, bool bHadInk, const Rect& inkBefore);
  void MoveSelectionWith(CPoint s);
  void ResizeSelectionTo(Point p);
  // A marker move: the box around the newest segment, through the buffer.
  void RedrawMarkerTip();
  void DragPaper(CPoint point);
  void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  void TrackScrollMessage(UINT nSBCode, UINT nPos, LONG POINT::*axis);
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  void OnTimer(UINT_PTR nIDEvent);
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);

  void OnCustomPen();
  void OnZoomIn();
  void OnZoomOut();
  void OnZoom100();
  void OnZoom50();
  void OnZoom200();
  void OnFitWidth();
  void OnFitHeight();
  void OnFitAll();
  void OnBluePen();
  void OnRedPen();
  void OnPencil();
  void OnAutoScroll();
  void OnUndo();
  void OnRedo();
  void OnExportSvg();
  void OnExportPng();
  void OnExportPdf();
  void OnPrint();
  void OnFullScreen();
  void OnPaperBlank();
  void OnPaperLines();
  void OnPaperElementary();
  void OnPaperChequered();
  void OnPaperQuadrilled();
  void OnDoubleBuffer();
  void OnSmoothInk();
  void OnRotateLeft();
  void OnRotateRight();
  void OnYellowMarker();
  void OnReadOnly();
  void OnSave();
  void OnSelectTool();
  void OnFitSelection();
  void OnEraseSelection();
  void OnEraserTool();
  void OnCut();
  void OnCopy();
  void OnPaste();
  void OnSelectAll();
  LRESULT OnClipboardUpdate(WPARAM wParam, LPARAM lParam);
  void OnTouchWrites();
  LRESULT OnStylusSeen(WPARAM wParam, LPARAM lParam);
  LRESULT OnQueryTouchMode(WPARAM wParam, LPARAM lParam);
  LRESULT OnGesture(WPARAM wParam, LPARAM lParam);
  LRESULT OnCancelMode(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()
};
