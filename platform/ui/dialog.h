// Modal dialogs from registered templates (dialog_template.h).
//
// A dialog is a top-level CWnd with its own surface, so its WM_PAINT, stylus
// messages and InvalidateRect work as for any window. Its controls are child
// windows with the template's ids (dialog_controls.h), placed by converting
// the template's dialog units through its font (dialog_units.h). A template
// without OK or Cancel buttons gets them in a strip below its own area, where
// a handheld would put them in the title bar.
#pragma once

#include <functional>

#include "platform/ui/dialog_controls.h"
#include "platform/ui/dialog_units.h"
#include "platform/ui/wnd.h"

class CDataExchange {
 public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
      : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

  // The control nID, for exchanging with it; null when there is none.
  CWnd* PrepareCtrl(int nID) const { return m_pDlgWnd->GetDlgItem(nID); }
  // Marks the exchange as failed: OnOK then keeps the dialog open.
  void Fail() { m_bFailed = TRUE; }

  BOOL m_bSaveAndValidate;  // TRUE: controls to members; FALSE: members to controls
  CWnd* m_pDlgWnd;
  BOOL m_bFailed = FALSE;
};

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)

 public:
  explicit CDialog(UINT nIDTemplate = 0, CWnd* pParentWnd = nullptr);
  ~CDialog() override;

  // Creates the dialog, runs OnInitDialog and a modal loop until EndDialog,
  // destroys the window and returns the code given to EndDialog (IDOK,
  // IDCANCEL, ...), or -1 when the template does not exist.
  virtual INT_PTR DoModal();
  void EndDialog(int nResult);

  // Loads the controls (UpdateData(FALSE)). TRUE gives the focus to the
  // first control.
  virtual BOOL OnInitDialog();
  // UpdateData(TRUE), then EndDialog(IDOK) unless the exchange failed.
  virtual void OnOK();
  virtual void OnCancel();
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

  LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

  // The conversion of this dialog's units: its template's font on the
  // screen the dialog is shown on.
  DialogBaseUnits GetBaseUnits() const;
  void MapDialogRect(LPRECT lpRect) const;

  UINT m_nIDTemplate;
  CWnd* m_pParentWnd;

  // While a hook is set, every DoModal runs it inside its modal loop once
  // the dialog is shown and initialised; a dialog the hook did not end ends
  // with IDCANCEL when the hook returns. Null removes the hook.
  static void SetModalHookForTesting(std::function<void(CDialog&)> hook);

 protected:
  virtual void DoDataExchange(CDataExchange* pDX);
  BOOL PreTranslateMessage(MSG* pMsg) override;
  LRESULT OnInitDialogMessage(WPARAM wParam, LPARAM lParam);
  void OnIdOk() { OnOK(); }
  void OnIdCancel() { OnCancel(); }
  void OnClose();
  void OnDestroy();

  DECLARE_MESSAGE_MAP()

 private:
  BOOL CreateFromTemplate();
  void KeepOnScreen();

  bool m_bEnded = false;
  int m_nModalResult = -1;
  void* m_pLoop = nullptr;  // the running QEventLoop
};
