/*
 * Sets the note view up and takes it down, routes its messages and commands, and holds the helpers
 * for redrawing, measuring the screen and saving. The constructor prepares only what needs no
 * window: the writing pen and the lasso's GDI pen. OnCreate then brings the frame's marks in line
 * with the view's state and starts the key-scroll timer and the clipboard listener, which
 * OnDestroy stops while the window still exists. The destructor frees the GDI objects and strokes
 * the view still owns.
 */
#include "view/scrivlet_view.h"

#include "model/path_eraser.h"
#include "platform/gdi/smooth_raster.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/command_bar.h"
#include "storage/doc/scrivlet_doc.h"
#include "view/command_ids.h"

// The framework creates the view through its runtime class, hence the constructor without
// arguments; a message or command without an entry in the map below goes on to CScrollView.
IMPLEMENT_DYNCREATE(CScrivletView, CScrollView)

BEGIN_MESSAGE_MAP(CScrivletView, CScrollView)
  ON_WM_CREATE()
  ON_WM_SETFOCUS()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_WM_TIMER()
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
  ON_COMMAND(ID_TOOLS_CUSTOMPEN, &CScrivletView::OnCustomPen)
  ON_COMMAND(ID_VIEW_ZOOMIN, &CScrivletView::OnZoomIn)
  ON_COMMAND(ID_VIEW_ZOOMOUT, &CScrivletView::OnZoomOut)
  ON_COMMAND(ID_VIEW_ZOOM100, &CScrivletView::OnZoom100)
  ON_COMMAND(ID_VIEW_ZOOM50, &CScrivletView::OnZoom50)
  ON_COMMAND(ID_VIEW_ZOOM200, &CScrivletView::OnZoom200)
  ON_COMMAND(ID_VIEW_FITWIDTH, &CScrivletView::OnFitWidth)
  ON_COMMAND(ID_VIEW_FITHEIGHT, &CScrivletView::OnFitHeight)
  ON_COMMAND(ID_VIEW_FITALL, &CScrivletView::OnFitAll)
  ON_COMMAND(ID_TOOLS_BLUEPEN, &CScrivletView::OnBluePen)
  ON_COMMAND(ID_TOOLS_REDPEN, &CScrivletView::OnRedPen)
  ON_COMMAND(ID_TOOLS_PENCIL, &CScrivletView::OnPencil)
  ON_COMMAND(ID_TOOLS_AUTOSCROLL, &CScrivletView::OnAutoScroll)
  ON_COMMAND(ID_EDIT_UNDO, &CScrivletView::OnUndo)
  ON_COMMAND(ID_EDIT_REDO, &CScrivletView::OnRedo)
  ON_COMMAND(ID_EXPORT_SVG, &CScrivletView::OnExportSvg)
  ON_COMMAND(ID_EXPORT_PNG, &CScrivletView::OnExportPng)
  ON_COMMAND(ID_EXPORT_PDF, &CScrivletView::OnExportPdf)
  ON_COMMAND(ID_FILE_PRINT, &CScrivletView::OnPrint)
  ON_COMMAND(ID_VIEW_FULLSCREEN, &CScrivletView::OnFullScreen)
  ON_COMMAND(ID_PAPER_BLANK, &CScrivletView::OnPaperBlank)
  ON_COMMAND(ID_PAPER_LINES, &CScrivletView::OnPaperLines)
  ON_COMMAND(ID_PAPER_ELEMENTARY, &CScrivletView::OnPaperElementary)
  ON_COMMAND(ID_PAPER_CHEQUERED, &CScrivletView::OnPaperChequered)
  ON_COMMAND(ID_PAPER_QUADRILLED, &CScrivletView::OnPaperQuadrilled)
  ON_COMMAND(ID_VIEW_DOUBLEBUFFER, &CScrivletView::OnDoubleBuffer)
  ON_COMMAND(ID_VIEW_SMOOTHINK, &CScrivletView::OnSmoothInk)
  ON_COMMAND(ID_EDIT_ROTATELEFT, &CScrivletView::OnRotateLeft)
  ON_COMMAND(ID_EDIT_ROTATERIGHT, &CScrivletView::OnRotateRight)
  ON_COMMAND(ID_TOOLS_YELLOWMARKER, &CScrivletView::OnYellowMarker)
  ON_COMMAND(ID_VIEW_READONLY, &CScrivletView::OnReadOnly)
  ON_COMMAND(ID_TOOLS_SAVE, &CScrivletView::OnSave)
  ON_COMMAND(ID_TOOLS_SELECT, &CScrivletView::OnSelectTool)
  ON_COMMAND(ID_VIEW_FITSELECTION, &CScrivletView::OnFitSelection)
  ON_COMMAND(ID_EDIT_ERASE, &CScrivletView::OnEraseSelection)
  ON_COMMAND(ID_TOOLS_ERASER, &CScrivletView::OnEraserTool)
  ON_COMMAND(ID_EDIT_CUT, &CScrivletView::OnCut)
  ON_COMMAND(ID_EDIT_COPY, &CScrivletView::OnCopy)
  ON_COMMAND(ID_EDIT_PASTE, &CScrivletView::OnPaste)
  ON_COMMAND(ID_EDIT_SELECT_ALL, &CScrivletView::OnSelectAll)
  ON_MESSAGE(WM_CLIPBOARDUPDATE, &CScrivletView::OnClipboardUpdate)
  ON_COMMAND(ID_VIEW_TOUCHWRITES, &CScrivletView::OnTouchWrites)
  ON_MESSAGE(WM_STYLUSSEEN, &CScrivletView::OnStylusSeen)
  ON_MESSAGE(WM_QUERYTOUCHMODE, &CScrivletView::OnQueryTouchMode)
  ON_MESSAGE(WM_GESTURE, &CScrivletView::OnGesture)
  ON_MESSAGE(WM_CANCELMODE, &CScrivletView::OnCancelMode)
END_MESSAGE_MAP()

CScrivletView::CScrivletView() {
  m_pen.width = 4;
  // A COLORREF is laid out 0x00bbggrr, so this is a dark blue; OnCreate marks the blue pen to
  // match.
  m_pen.colour = 0x00800000;
  m_pen.marker = 0;
  if (!IsHighResScreen()) {
    m_pen.width = 2;
  }
  m_hSelectPen = CreatePen(PS_DASH, 1, kSelectionColour);
}

CScrivletView::~CScrivletView() {
  // A redo list set aside for a finger's stroke belongs to the view, not the note, so it would
  // leak if the view ended before the stroke was settled.
  DropRedoSetAside();
  delete m_pSelection;
  m_pSelection = nullptr;
  DeleteObject(m_hSelectPen);
  // The DC goes before its bitmap, as in OnSize. Each has its own test because neither exists
  // before the first OnSize, and the bitmap may have failed to be made.
  if (m_dcBuffer.GetSafeHdc() != nullptr) {
    m_dcBuffer.DeleteDC();
  }
  if (m_hbmBuffer != nullptr) {
    DeleteObject(m_hbmBuffer);
  }
}

// The cast is unchecked and relies on the view being paired with a CScrivletDoc. Without a
// document the result is null, which OnDraw tests for.
CScrivletDoc* CScrivletView::GetDocument() const {
  return static_cast<CScrivletDoc*>(m_pDocument);
}

// The note lives inside the document, so call this only while one is attached.
Note& CScrivletView::GetNote() const { return GetDocument()->m_note; }

BOOL CScrivletView::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  return CScrollView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CScrivletView::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                           const RECT& rect, CWnd* pParentWnd, UINT nID,
                           CCreateContext* pContext) {
  return CScrollView::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID,
                             pContext);
}

BOOL CScrivletView::PreCreateWindow(CREATESTRUCT& cs) { return CScrollView::PreCreateWindow(cs); }

BOOL CScrivletView::OnCommand(WPARAM wParam, LPARAM lParam) {
  return CScrollView::OnCommand(wParam, lParam);
}

int CScrivletView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  const int result = CScrollView::OnCreate(lpCreateStruct);
  if (result != -1) {
    SHDoneButton(m_hWnd, SHDB_SHOW);
    // The note is drawn at the screen's resolution, its geometry in client units.
    UseDevicePixels();
  }
  UpdatePenMarks(ID_TOOLS_BLUEPEN);
  // The frame and its menu outlive the views: a view before this one may
  // have left buffering checked, which nothing else sets back.
  CheckFrameMenuItem(ID_VIEW_DOUBLEBUFFER, m_bDoubleBuffer != FALSE);
  CheckFrameMenuItem(ID_VIEW_SMOOTHINK, SmoothInk());
  CheckFrameButton(ID_TOOLS_AUTOSCROLL, TRUE);
  // Runs as long as the window does, unlike the auto-scroll timer, which a lift of the stylus
  // starts; OnTimer tells the two apart by ID.
  SetTimer(TIMER_KEY_SCROLL, TIMER_PERIOD_MS, nullptr);
  AddClipboardFormatListener(this);
  // The listener reports only later changes, so the state of Paste for what the clipboard already
  // holds is read once here.
  UpdateEditMarks();
  LoadTouchOptions();
  return result;
}

// The auto-scroll timer is left to end with the window.
void CScrivletView::OnDestroy() {
  RemoveClipboardFormatListener(this);
  KillTimer(TIMER_KEY_SCROLL);
  CScrollView::OnDestroy();
}

// The base has run OnUpdate already; the second run only applies the note's
// position and marks again. Neither draws: the paint they queue shows the
// note once.
void CScrivletView::OnInitialUpdate() {
  CScrollView::OnInitialUpdate();
  OnUpdate(nullptr, 0, nullptr);
}

void CScrivletView::RedrawNow() {
  // Buffered drawing covers the old picture itself, so erasing first would only add flicker.
  InvalidateRect(nullptr, m_bDoubleBuffer ? FALSE : TRUE);
  if (m_nHeldRedraws > 0) {
    return;  // the queued paint draws the view
  }
  CDC* pDC = GetDC();
  if (pDC != nullptr) {
    OnDraw(pDC);
    ReleaseDC(pDC);
  }
}

// A null window stands for the whole screen, so this works before the view has a window.
void CScrivletView::GetScreenRect(Rect& out) {
  RECT box{};
  HDC hdc = ::GetWindowDC(nullptr);
  ::GetClipBox(hdc, &box);
  ::ReleaseDC(nullptr, hdc);
  out = Rect{box.left, box.top, box.right, box.bottom};
}

// Called from the constructor to choose the pen width: a screen 480 wide counts as high resolution
// and keeps width 4, one 240 or exactly 400 wide gets 2.
bool CScrivletView::IsHighResScreen() {
  Rect screen;
  GetScreenRect(screen);
  return screen.right > 400;
}

// A note without a file goes through Save As, which asks for the name; an
// opened note is written back to its file without a question.
void CScrivletView::OnSave() {
  CScrivletDoc* pDoc = GetDocument();
  if (pDoc->GetPathName().empty()) {
    // The map above has no entry for this command, so it travels on through the base class's
    // routing; SendMessage returns only when it has been handled.
    SendMessage(WM_COMMAND, ID_FILE_SAVE_AS, 0);
    return;
  }
  pDoc->OnSaveDocument(pDoc->GetPathName().c_str());
}
