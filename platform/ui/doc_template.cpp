/*
 * Manages one document, one frame and the view that joins them while a note is open. Opening a
 * note asks about unsaved changes, makes sure of the frame, loads the contents and then shows the
 * view; closing asks, destroys the view and empties the document, which is kept for the next note.
 * The frame can be destroyed from elsewhere, so methods reach it through GetFrame instead of
 * trusting the stored pointer.
 */
#include "platform/ui/doc_template.h"

#include "platform/core/utf.h"
#include "platform/ui/create_context.h"
#include "platform/ui/document.h"
#include "platform/ui/document_io.h"
#include "platform/ui/frame_wnd.h"
#include "platform/ui/resources.h"
#include "platform/ui/view.h"
#include "platform/ui/win_app.h"

#include <QWidget>

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource),
      m_pDocClass(pDocClass),
      m_pFrameClass(pFrameClass),
      m_pViewClass(pViewClass) {
  if (const std::string* text = FindStringResource(nIDResource)) {
    m_strDocStrings = Utf8ToUtf16(*text);
  }
  std::u16string title;
  // Needs m_strDocStrings filled in above. During construction this call runs this class's
  // GetDocString, not an override in a derived class.
  if (GetDocString(title, windowTitle)) {
    SetFrameworkMessageCaption(title);
  }
}

CDocTemplate::~CDocTemplate() {
  // The frame goes before the document, so windows being torn down can still reach the document.
  if (CFrameWnd* pFrame = GetFrame()) {
    pFrame->DestroyWindow();
  }
  delete m_pOnlyDoc;
}

// Skips one line feed for each step of index. In "App\nNote\n\nNotes\n.qin", filterName (3) skips
// three and yields "Notes", while fileNewName (2) finds an empty field and returns FALSE.
BOOL CDocTemplate::GetDocString(std::u16string& rString, DocStringIndex index) const {
  rString.clear();
  std::size_t start = 0;
  for (int i = 0; i < int(index); ++i) {
    start = m_strDocStrings.find(u'\n', start);
    if (start == std::u16string::npos) {
      return FALSE;
    }
    ++start;
  }
  const std::size_t end = m_strDocStrings.find(u'\n', start);
  // For the last field there is no closing line feed, and npos as the length takes the rest of the
  // text.
  rString = m_strDocStrings.substr(start, end == std::u16string::npos ? end : end - start);
  return rString.empty() ? FALSE : TRUE;
}

std::u16string CDocTemplate::GetFilterBuffer() const {
  std::u16string name;
  std::u16string extension;
  if (!GetDocString(name, filterName) || !GetDocString(extension, filterExt)) {
    return {};
  }
  std::u16string buffer = name;
  // The zeros are added as single characters, because appending them as a string literal would
  // stop at the first zero and add nothing.
  buffer += u'\0';
  buffer += u"*" + extension;
  buffer += u'\0';
  buffer += u'\0';
  return buffer;
}

CFrameWnd* CDocTemplate::GetFrame() const {
  // The order of the tests matters: m_frameHost turns null by itself when the host widget is
  // deleted, and m_pFrame may be dereferenced only after that has been ruled out.
  return m_frameHost.isNull() || m_pFrame == nullptr || m_pFrame->m_hWnd == nullptr ? nullptr
                                                                                    : m_pFrame;
}

CView* CDocTemplate::GetNoteView() const {
  CFrameWnd* pFrame = GetFrame();
  return m_bNoteOpen && pFrame != nullptr ? pFrame->GetActiveView() : nullptr;
}

CDocument* CDocTemplate::EnsureDocument() {
  if (m_pOnlyDoc == nullptr && m_pDocClass != nullptr) {
    CObject* pObject = m_pDocClass->CreateObject();
    m_pOnlyDoc = dynamic_cast<CDocument*>(pObject);
    // A class that does not derive from CDocument fails the cast, and the object is freed through
    // its base pointer.
    if (m_pOnlyDoc == nullptr) {
      delete pObject;
      return nullptr;
    }
    // The link back lets the document's SetTitle refresh the frame title and its save dialog ask
    // for the filter strings.
    m_pOnlyDoc->m_pDocTemplate = this;
  }
  return m_pOnlyDoc;
}

CFrameWnd* CDocTemplate::EnsureFrame() {
  if (CFrameWnd* pFrame = GetFrame()) {
    return pFrame;
  }
  // Reached when no frame was made yet or the old one is gone, so a stale pointer is dropped
  // before a new frame is tried.
  m_pFrame = nullptr;
  if (m_pFrameClass == nullptr) {
    return nullptr;
  }
  CObject* pObject = m_pFrameClass->CreateObject();
  auto* pFrame = dynamic_cast<CFrameWnd*>(pObject);
  if (pFrame == nullptr) {
    delete pObject;
    return nullptr;
  }
  CCreateContext context;
  context.m_pCurrentDoc = m_pOnlyDoc;
  context.m_pNewDocTemplate = this;
  if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
    if (pFrame->m_hWnd == nullptr) {
      delete pFrame;
    }
    return nullptr;
  }
  m_pFrame = pFrame;
  m_frameHost = pFrame->GetHostWidget();
  // The first frame becomes the main window, unless the program already has one.
  if (CWinApp* pApp = AfxGetApp(); pApp != nullptr && pApp->m_pMainWnd == nullptr) {
    pApp->m_pMainWnd = pFrame;
  }
  UpdateFrameTitle();
  return pFrame;
}

CDocument* CDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible) {
  CDocument* pDoc = EnsureDocument();
  if (pDoc == nullptr) {
    return nullptr;
  }
  // SaveModified also returns TRUE when the user declines to save, so passing this test means the
  // old contents may be replaced.
  if (m_bNoteOpen && !pDoc->SaveModified()) {
    return nullptr;
  }
  if (EnsureFrame() == nullptr) {
    return nullptr;
  }
  if (lpszPathName == nullptr) {
    if (!pDoc->OnNewDocument()) {
      return nullptr;
    }
    std::u16string name;
    GetDocString(name, docName);
    // OnNewDocument leaves the title alone, so it is set here in both cases, with a fallback when
    // the resource has no docName.
    pDoc->SetTitle(name.empty() ? u"Untitled" : name.c_str());
  } else {
    if (!pDoc->OnOpenDocument(lpszPathName)) {
      return nullptr;
    }
    pDoc->SetPathName(lpszPathName);
  }
  return ShowNoteView(bMakeVisible) ? pDoc : nullptr;
}

CDocument* CDocTemplate::OpenRecoveredDocument(const std::vector<BYTE>& note, LPCTSTR lpszPathName,
                                               LPCTSTR lpszTitle, LPCTSTR lpszSource,
                                               const std::optional<FileIdentity>& disk) {
  CDocument* pDoc = EnsureDocument();
  if (pDoc == nullptr || (m_bNoteOpen && !pDoc->SaveModified()) || EnsureFrame() == nullptr) {
    return nullptr;
  }
  if (!pDoc->OnRecoverDocument(note, lpszSource)) {
    return nullptr;
  }
  if (lpszPathName != nullptr && lpszPathName[0] != u'\0') {
    // SetPathName resolves the folders, so it must run before GetPathName is used below. When disk
    // is empty, RememberFileOnDisk reads the file's present identity instead.
    pDoc->SetPathName(lpszPathName, FALSE);
    // Save asks when the file is no longer what the note knew of it.
    pDoc->RememberFileOnDisk(Utf16ToFileName(pDoc->GetPathName()), disk);
  } else {
    pDoc->SetTitle(lpszTitle);
  }
  return ShowNoteView(TRUE) ? pDoc : nullptr;
}

BOOL CDocTemplate::ShowNoteView(BOOL bMakeVisible) {
  CFrameWnd* pFrame = GetFrame();
  if (pFrame == nullptr) {
    return FALSE;
  }
  // Runs before the view is created, so an override can clear the frame of whatever was shown
  // there.
  OnBeforeShowNote();
  // When a note replaces another, the existing view is kept and gets the new contents through
  // InitialUpdateFrame below.
  if (!m_bNoteOpen || pFrame->GetActiveView() == nullptr) {
    CCreateContext context;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pCurrentDoc = m_pOnlyDoc;
    context.m_pNewDocTemplate = this;
    context.m_pCurrentFrame = pFrame;
    auto* pView = dynamic_cast<CView*>(pFrame->CreateView(&context, AFX_IDW_PANE_FIRST));
    if (pView == nullptr) {
      return FALSE;
    }
    m_pOnlyDoc->AddView(pView);
    pFrame->SetActiveView(pView);
    m_bNoteOpen = true;
  }
  pFrame->RecalcLayout();
  pFrame->InitialUpdateFrame(m_pOnlyDoc, bMakeVisible);
  UpdateFrameTitle();
  return TRUE;
}

void CDocTemplate::DestroyNoteView() {
  CFrameWnd* pFrame = GetFrame();
  CView* pView = pFrame != nullptr ? pFrame->GetActiveView() : nullptr;
  // The flag drops before the window goes, so code that runs during the destruction already sees
  // no open note. The frame lets go of the view first, so it keeps no pointer to a destroyed one.
  m_bNoteOpen = false;
  if (pView != nullptr) {
    pFrame->SetActiveView(nullptr, FALSE);
    pView->DestroyWindow();
  }
}

// Returns TRUE also when there was nothing to close. OnNoteClosed comes last because an override
// may call back into the template: ShowDocList relies on m_bNoteOpen being false by then, or it
// would try to close the note again.
BOOL CDocTemplate::CloseDocument() {
  if (m_pOnlyDoc == nullptr || !m_bNoteOpen) {
    return TRUE;
  }
  if (!m_pOnlyDoc->SaveModified()) {
    return FALSE;
  }
  DestroyNoteView();
  m_pOnlyDoc->OnNewDocument();
  m_pOnlyDoc->m_strTitle.clear();
  UpdateFrameTitle();
  OnNoteClosed();
  return TRUE;
}

void CDocTemplate::UpdateFrameTitle() {
  CFrameWnd* pFrame = GetFrame();
  if (pFrame == nullptr) {
    return;
  }
  std::u16string title;
  GetDocString(title, windowTitle);
  if (m_bNoteOpen && m_pOnlyDoc != nullptr && !m_pOnlyDoc->GetTitle().empty()) {
    // Title "Plan" with window title "Scrivlet" gives "Plan - Scrivlet"; without a window title it
    // is just "Plan".
    title = m_pOnlyDoc->GetTitle() + (title.empty() ? u"" : u" - " + title);
  }
  pFrame->SetWindowText(title.c_str());
}
