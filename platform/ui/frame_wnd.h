// A frame: a top-level window hosting a view (or another pane), its command
// bar at the top, its menu and its accelerators.
#pragma once

#include "platform/ui/accelerators.h"
#include "platform/ui/create_context.h"
#include "platform/ui/wnd.h"

class CCeCommandBar;
class CDocument;
class CView;

class CFrameWnd : public CWnd {
  DECLARE_DYNCREATE(CFrameWnd)

 public:
  CFrameWnd();
  ~CFrameWnd() override;

  // Creates the frame as a top-level window titled with the first line of
  // string nIDResource and loads accelerator table nIDResource (when one is
  // registered). With a context, the frame creates the view of
  // pContext->m_pNewViewClass as its pane AFX_IDW_PANE_FIRST.
  virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                         CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
  BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
              CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr) override;

  CView* GetActiveView() const { return m_pViewActive; }
  void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
  virtual CDocument* GetActiveDocument();
  // Creates a view of pContext->m_pNewViewClass as child nID of the frame.
  CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
  // Sends OnInitialUpdate to the frame's views and shows the frame.
  virtual void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);

  // Stacks the visible command bars at the top of the client area and gives
  // the rest to the other children (the view, the document list).
  virtual void RecalcLayout(BOOL bNotify = TRUE);

  // The command bar created with this frame as parent; null before.
  CCeCommandBar* GetCommandBar() const { return m_pCommandBar; }

  BOOL LoadAccelTable(UINT nIDResource);
  HACCEL m_hAccelTable = nullptr;

  // Routing: the active view (which asks its document), the frame itself,
  // then the application object.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
  // Ctrl+key accelerators become WM_COMMAND to the frame.
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  // Asks the active document whether the frame may close (it offers to save
  // a modified note), then destroys the frame.
  void OnClose();
  void OnSize(UINT nType, int cx, int cy);
  void OnSetFocus(CWnd* pOldWnd);
  void PostNcDestroy() override;

  DECLARE_MESSAGE_MAP()

 private:
  friend class CCeCommandBar;
  CView* m_pViewActive = nullptr;
  CCeCommandBar* m_pCommandBar = nullptr;
};
