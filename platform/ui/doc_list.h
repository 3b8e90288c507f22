// The document list: a window inside the frame that lists the notes under
// the documents folder (name, folder, date, size; newest first) with a
// command bar of its own. A tap on a note, or Enter, opens it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/command_bar.h"
#include "platform/ui/doc_list_scan.h"
#include "platform/ui/wnd.h"

class CCeDocListDocTemplate;
class QTreeWidget;

// The list's control id, and the notifications it sends its frame.
inline constexpr UINT AFX_IDW_DOCLIST = 58378;  // 0xE40A
inline constexpr UINT DLN_CE_CREATE = 11032;    // its command bar exists
inline constexpr UINT DLN_CE_DESTROY = 11033;   // its command bar is gone
// Answers the number of documents shown; both parameters 0.
inline constexpr UINT DLM_GETDOCCOUNT = WM_USER + 621;  // 1645

class CCeDocList : public CWnd {
  DECLARE_DYNAMIC(CCeDocList)

 public:
  explicit CCeDocList(CCeDocListDocTemplate* pTemplate);
  ~CCeDocList() override;

  // A child filling the frame's client area below its visible bars.
  using CWnd::Create;
  BOOL Create(CWnd* pParentWnd);
  CCeCommandBar* GetCommandBar() { return &m_wndCommandBar; }
  // Destroys the command bar (telling the frame), then the list itself; the
  // object deletes itself, so it must not be used afterwards.
  void CloseDocList();
  // Searches the folder again.
  void Refresh();

  const std::vector<DocListEntry>& GetEntries() const { return m_entries; }
  // The Qt list inside, for tests that click it.
  QTreeWidget* GetListWidgetForTesting() const { return m_pTree; }
  // Opens entry nIndex as a tap would (after the current message).
  void OpenEntry(int nIndex);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnSize(UINT nType, int cx, int cy);
  void PostNcDestroy() override;

  DECLARE_MESSAGE_MAP()

  friend class CCeDocListDocTemplate;

 private:
  void NotifyFrame(UINT nCode);
  void Layout(int cx, int cy);

  CCeDocListDocTemplate* m_pTemplate;
  CCeCommandBar m_wndCommandBar;
  QTreeWidget* m_pTree = nullptr;  // owned by the host widget
  std::vector<DocListEntry> m_entries;
  bool m_bOpening = false;
};
