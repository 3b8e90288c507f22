/*
 * Switches one frame between the list of notes and an open note. ShowDocList closes an open note
 * first; that close calls OnNoteClosed, which enters ShowDocList again with no note open and
 * builds or refreshes the list. OnBeforeShowNote goes the other way, just before a note's view
 * appears.
 */
#include "platform/ui/doc_list_template.h"

#include "platform/ui/doc_list_folder.h"
#include "platform/ui/frame_wnd.h"

IMPLEMENT_DYNAMIC(CCeDocListDocTemplate, CDocTemplate)

CCeDocListDocTemplate::CCeDocListDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass,
                                             CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass,
                                             std::string_view lpszFilter,
                                             std::string_view lpszFolder)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass),
      m_strFilter(lpszFilter),
      m_strFolder(lpszFolder) {}

CCeDocListDocTemplate::~CCeDocListDocTemplate() {
  // The list points back at this template, so the pointer is cleared here in case the list lives
  // longer.
  if (m_pWndDocList != nullptr) {
    m_pWndDocList->m_pTemplate = nullptr;
  }
}

std::string CCeDocListDocTemplate::GetFolderPath() const { return DocumentsSubfolder(m_strFolder); }

void CCeDocListDocTemplate::ShowDocList() {
  if (IsNoteOpen()) {
    // Closing the note comes back here through OnNoteClosed.
    CloseDocument();
    return;
  }
  // The document comes before the frame because EnsureFrame hands it to the new frame in the
  // creation context.
  EnsureDocument();
  CFrameWnd* pFrame = EnsureFrame();
  if (pFrame == nullptr) {
    return;
  }
  if (m_pWndDocList != nullptr) {
    m_pWndDocList->Refresh();
  } else {
    auto* pList = new CCeDocList(this);
    if (!pList->Create(pFrame)) {
      delete pList;
      return;
    }
    // Stored after Create has succeeded, so the member does not point at a list that was deleted
    // above.
    m_pWndDocList = pList;
  }
  // The note's bar gives way to the list's own.
  if (CCeCommandBar* pBar = pFrame->GetCommandBar()) {
    CommandBar_Show(pBar, FALSE);
  }
  pFrame->RecalcLayout();
  UpdateFrameTitle();
  pFrame->ShowWindow(SW_SHOW);
  m_pWndDocList->SetFocus();
}

void CCeDocListDocTemplate::OnBeforeShowNote() {
  if (m_pWndDocList != nullptr) {
    m_pWndDocList->CloseDocList();
  }
  if (CFrameWnd* pFrame = GetFrame()) {
    if (CCeCommandBar* pBar = pFrame->GetCommandBar()) {
      // The list's bar had made its own menu the frame's.
      pFrame->SetMenu(pBar->GetMenuBar());
      CommandBar_Show(pBar, TRUE);
    }
  }
}

void CCeDocListDocTemplate::OnNoteClosed() { ShowDocList(); }
