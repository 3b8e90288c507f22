// A view: the child window in a frame that shows a document.
#pragma once

#include "platform/ui/wnd.h"

class CDocument;

class CView : public CWnd {
  DECLARE_DYNAMIC(CView)

 public:
  CView();
  // Detaches the view from its document.
  ~CView() override;

  CDocument* GetDocument() const { return m_pDocument; }

  virtual void OnDraw(CDC* pDC) = 0;
  virtual void OnPrepareDC(CDC* pDC, void* pInfo = nullptr);
  // Calls OnUpdate(nullptr, 0, nullptr).
  virtual void OnInitialUpdate();
  // The default invalidates the whole client area, with erasing.
  virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  // The view's own map, then its document's.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

 protected:
  // Attaches the view to the document of the creation context.
  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnDestroy();
  // OnDraw with a DC whose clip box is the update region's box.
  void OnPaint();
  void PostNcDestroy() override;

  CDocument* m_pDocument = nullptr;

  DECLARE_MESSAGE_MAP()

 private:
  friend class CDocument;
};
