/*
 * Holds a note's path, title, modified flag and views, and carries it between memory and disk.
 * Loading runs Serialize inside a callback, so a failure before that point leaves the old note
 * untouched. Saving passes through DoFileSave or DoSave to OnSaveDocument, with a check that
 * nobody else has changed the file. That check compares the disk with an identity remembered at
 * each load and save, and a file watch uses the same identity to offer or perform a reload.
 */
#include "platform/ui/document.h"

#include "platform/core/file_target.h"

#include <QCoreApplication>

#include "platform/core/mem_file.h"
#include "platform/core/message_box.h"
#include "platform/core/utf.h"
#include "platform/ui/doc_list_folder.h"
#include "platform/ui/doc_template.h"
#include "platform/ui/document_io.h"
#include "platform/ui/document_watch.h"
#include "platform/ui/file_dialog_ui.h"
#include "platform/ui/frame_wnd.h"
#include "platform/ui/notice.h"
#include "platform/ui/view.h"
#include "platform/ui/win_thread.h"

#include <algorithm>
#include <filesystem>

namespace {

// Paths travel as UTF-16 that keeps every byte of the name (utf.h).
std::filesystem::path PathOf(std::u16string_view text) { return Utf16ToFileName(text); }

std::u16string TextOf(const std::filesystem::path& path) { return FileNameToUtf16(path.native()); }

std::u16string_view ViewOf(LPCTSTR text) {
  return text == nullptr ? std::u16string_view() : std::u16string_view(text);
}

bool SameFile(const std::u16string& a, const std::u16string& b) {
  // Equal text settles the matter at once; different spellings are left to NamesSameFile.
  return a == b || NamesSameFile(PathOf(a), PathOf(b));
}

}  // namespace

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
  ON_COMMAND(ID_FILE_SAVE, &CDocument::OnFileSave)
  ON_COMMAND(ID_FILE_SAVE_AS, &CDocument::OnFileSaveAs)
  ON_COMMAND(ID_FILE_CLOSE, &CDocument::OnFileClose)
  // The OK button of the command bar closes the note.
  ON_COMMAND(IDOK, &CDocument::OnFileClose)
END_MESSAGE_MAP()

CDocument::CDocument() = default;

CDocument::~CDocument() {
  // Views may live longer than the document, so their pointers to it are cleared.
  for (CView* pView : m_views) {
    pView->m_pDocument = nullptr;
  }
}

// The folders are resolved as the system resolves them (DIR/link/.. is the
// folder the link leads to, not DIR), so Save reaches the file that was
// opened; the name itself is kept, a link included.
void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU) {
  const std::filesystem::path path = PathOf(ViewOf(lpszPathName));
  m_strPathName = TextOf(ResolveFolderPath(path));
  // The title drops the last extension: "/n/plan.v2.qin" is shown as "plan.v2".
  const std::u16string title = TextOf(path.stem());
  SetTitle(title.c_str());
}

void CDocument::SetTitle(LPCTSTR lpszTitle) {
  m_strTitle = std::u16string(ViewOf(lpszTitle));
  if (m_pDocTemplate != nullptr) {
    m_pDocTemplate->UpdateFrameTitle();
  }
}

BOOL CDocument::IsModified() { return m_bModified; }

// The counter rises on each call with TRUE, even when the flag was already set, so it tells one
// edit from the next. The callback likewise runs on each clearing, whether or not the flag was
// set.
void CDocument::SetModifiedFlag(BOOL bModified) {
  m_bModified = bModified;
  if (bModified) {
    ++m_nChanges;
  } else if (m_onModifiedCleared) {
    m_onModifiedCleared();
  }
}

void CDocument::AddView(CView* pView) {
  // A second AddView of the same view does nothing, so ShowNoteView may add a view that is already
  // attached.
  if (pView == nullptr || std::find(m_views.begin(), m_views.end(), pView) != m_views.end()) {
    return;
  }
  m_views.push_back(pView);
  pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView) {
  const auto it = std::find(m_views.begin(), m_views.end(), pView);
  if (it != m_views.end()) {
    m_views.erase(it);
    pView->m_pDocument = nullptr;
  }
}

// A position is the index of the next view plus one, so that null ends.
POSITION CDocument::GetFirstViewPosition() const {
  return m_views.empty() ? nullptr : reinterpret_cast<POSITION>(std::uintptr_t(1));
}

// With two views, position 1 returns view 0 and moves to 2, which returns view 1 and becomes null.
// A null position makes index wrap round to a huge number, but it is rejected before index is
// used. The size test also catches a position left over after views were removed.
CView* CDocument::GetNextView(POSITION& rPosition) const {
  const std::size_t index = reinterpret_cast<std::uintptr_t>(rPosition) - 1;
  if (rPosition == nullptr || index >= m_views.size()) {
    rPosition = nullptr;
    return nullptr;
  }
  rPosition = index + 1 < m_views.size() ? reinterpret_cast<POSITION>(std::uintptr_t(index + 2))
                                         : nullptr;
  return m_views[index];
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
  // A view may go away while it updates; walk a copy.
  const std::vector<CView*> views = m_views;
  for (CView* pView : views) {
    if (pView != pSender) {
      pView->OnUpdate(pSender, lHint, pHint);
    }
  }
}

void CDocument::Serialize(CArchive&) {}

void CDocument::DeleteContents() {}

// Leaves the title to the caller: OpenDocumentFile sets a new one and CloseDocument clears it.
BOOL CDocument::OnNewDocument() {
  DeleteContents();
  m_strPathName.clear();
  // An empty path forgets the file's identity and stops the watch, so later changes to the old
  // file no longer concern this document.
  RememberFileOnDisk({});
  m_bLoadReportedProblems = FALSE;
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName) {
  // Set once the old contents have been deleted. If it is still false after a failed load, the
  // previous note is intact and keeps its path, unless memory ran out.
  bool bContentsGone = false;
  const DocumentLoadResult result =
      LoadDocumentFile(PathOf(ViewOf(lpszPathName)), [this, &bContentsGone](CArchive& ar) {
        DeleteContents();
        bContentsGone = true;
        SetModifiedFlag(FALSE);
        Serialize(ar);
      });
  if (!result.bOpened) {
    if (bContentsGone || result.bOutOfMemory) {
      // Reading broke off: what is left belongs to neither file, so it must
      // not stay under the old file's name, where Save would write it.
      OnNewDocument();
      std::u16string name;
      if (m_pDocTemplate != nullptr && m_pDocTemplate->GetDocString(name, CDocTemplate::docName)) {
        SetTitle(name.c_str());
      }
      // The views still show the old note, so they are told to draw the emptied one.
      UpdateAllViews(nullptr);
    }
    if (result.bOutOfMemory) {
      // Told only now: the part that was read is gone, so the box has room.
      ReportOutOfMemoryWhileLoading(PathOf(ViewOf(lpszPathName)));
    }
    return FALSE;
  }
  m_bLoadReportedProblems = result.bReportedProblems ? TRUE : FALSE;
  SetModifiedFlag(FALSE);
  // Resolved in the same way as in SetPathName, which the template calls next, so the watched path
  // and m_strPathName agree.
  RememberFileOnDisk(ResolveFolderPath(PathOf(ViewOf(lpszPathName))));
  return TRUE;
}

// Works like OnOpenDocument but reads from memory. The result has no path and counts as modified,
// since its contents may differ from what is on disk; the caller supplies path or title
// afterwards.
BOOL CDocument::OnRecoverDocument(const std::vector<BYTE>& note, LPCTSTR lpszSource) {
  bool bContentsGone = false;
  const DocumentLoadResult result = LoadDocument(
      PathOf(ViewOf(lpszSource)), [&note] { return std::make_unique<CMemFile>(note.data(), note.size()); },
      [this, &bContentsGone](CArchive& ar) {
        DeleteContents();
        bContentsGone = true;
        Serialize(ar);
      });
  if (!result.bOpened) {
    if (bContentsGone || result.bOutOfMemory) {
      OnNewDocument();
      UpdateAllViews(nullptr);
    }
    if (result.bOutOfMemory) {
      ReportOutOfMemoryWhileLoading(PathOf(ViewOf(lpszSource)));
    }
    return FALSE;
  }
  m_strPathName.clear();
  RememberFileOnDisk({});
  m_bLoadReportedProblems = result.bReportedProblems ? TRUE : FALSE;
  SetModifiedFlag(TRUE);
  return TRUE;
}

// Called directly with the note's own path, this makes the disk check itself. Under
// m_bSavingUnderChosenName the caller has already settled the name, and the check is skipped.
BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName) {
  const std::u16string target(ViewOf(lpszPathName));
  if (!m_bSavingUnderChosenName && SameFile(target, m_strPathName)) {
    // A note that was read with problems may lack part of its file, so the user is asked for a
    // name before anything is written.
    if (m_bLoadReportedProblems) {
      return DoSave(nullptr);
    }
    BOOL bInstead = FALSE;
    if (!MayWriteOwnFile(bInstead)) {
      // The check may have saved under another name, and that outcome is then the result of this
      // call.
      return bInstead;
    }
  }
  if (!SaveDocumentFile(PathOf(target), [this](CArchive& ar) { Serialize(ar); })) {
    // The modified flag stays set after a failed write, so the note is still offered for saving.
    return FALSE;
  }
  SetModifiedFlag(FALSE);
  return TRUE;
}

// TRUE means the caller may go on, not that the note was saved: answering No returns TRUE with the
// flag still set. Yes returns the result of the save, so cancelling the file dialog also keeps the
// note open.
BOOL CDocument::SaveModified() {
  if (!IsModified()) {
    return TRUE;
  }
  const std::u16string name = m_strTitle.empty() ? u"the note" : u"\"" + m_strTitle + u"\"";
  const std::u16string text = u"Save changes to " + name + u"?";
  switch (MessageBox(AfxGetMainWnd(), text, FrameworkMessageCaption(),
                     MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDCANCEL:
      return FALSE;
    case IDYES:
      return DoFileSave();
    default:
      return TRUE;
  }
}

BOOL CDocument::CanCloseFrame(CFrameWnd*) { return SaveModified(); }

// A null or empty path opens the dialog. With bReplace FALSE the document keeps its path, title
// and remembered identity after the write.
BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace) {
  std::u16string chosen(ViewOf(lpszPathName));
  if (chosen.empty()) {
    const std::u16string filter =
        m_pDocTemplate != nullptr ? m_pDocTemplate->GetFilterBuffer() : std::u16string();
    std::u16string extension;
    std::u16string baseName;
    if (m_pDocTemplate != nullptr) {
      m_pDocTemplate->GetDocString(extension, CDocTemplate::filterExt);
      m_pDocTemplate->GetDocString(baseName, CDocTemplate::docName);
    }
    std::u16string folder;
    std::u16string proposed;
    if (m_strPathName.empty()) {
      folder = Utf8ToUtf16(GetDocumentsFolder());
      // A docName of "Note" and an extension of ".qin" propose "Note.qin".
      proposed = (baseName.empty() ? u"Untitled" : baseName) + extension;
    } else {
      const std::filesystem::path current = PathOf(m_strPathName);
      folder = TextOf(current.parent_path());
      proposed = TextOf(current.filename());
    }
    std::u16string file(2048, u'\0');
    // At most 2047 of the 2048 characters are filled, so the text always ends in a zero for the
    // dialog.
    proposed.copy(file.data(), std::min(proposed.size(), file.size() - 1));
    // The dialog expects the extension without its dot: ".qin" becomes "qin". The test for empty
    // is needed because substr(1) throws on an empty string.
    const std::u16string defExt = extension.empty() ? u"" : extension.substr(1);
    OPENFILENAME ofn;
    ofn.lStructSize = sizeof(OPENFILENAME);
    ofn.hwndOwner = AfxGetMainWnd();
    ofn.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = DWORD(file.size());
    ofn.lpstrInitialDir = folder.c_str();
    ofn.lpstrDefExt = defExt.empty() ? nullptr : defExt.c_str();
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
    if (!GetSaveFileNameW(&ofn)) {
      return FALSE;
    }
    // Taken through c_str so that the copy ends at the first zero and leaves out the unused rest
    // of the buffer.
    chosen = file.c_str();
  }
  // Tells OnSaveDocument that the name is settled. Without it, saving to the note's own path would
  // repeat the disk check, and a note read with problems would open the dialog again and again.
  m_bSavingUnderChosenName = true;
  const BOOL bSaved = OnSaveDocument(chosen.c_str());
  m_bSavingUnderChosenName = false;
  if (!bSaved) {
    return FALSE;
  }
  if (bReplace) {
    // The file now holds exactly what is in memory, so the problems of the earlier load no longer
    // stand in the way of a plain Save.
    m_bLoadReportedProblems = FALSE;
    SetPathName(chosen.c_str());
    // Must follow SetPathName, whose resolved path it uses. Reading the identity again keeps the
    // document's own write from being taken for a change by another program.
    RememberFileOnDisk(PathOf(m_strPathName));
  }
  return TRUE;
}

BOOL CDocument::DoFileSave() {
  // Without a path, or after a load with problems, there is no file that may be written without
  // asking.
  if (m_strPathName.empty() || m_bLoadReportedProblems) {
    return DoSave(nullptr);
  }
  BOOL bInstead = FALSE;
  if (!MayWriteOwnFile(bInstead)) {
    return bInstead;
  }
  return DoSave(m_strPathName.c_str());
}

// Checked again just before the write: another program may have written
// the file since it was read, or moved it away.
CDocument::SaveCheck CDocument::CheckBeforeWritingOwnFile() {
  // With no remembered identity there is nothing to compare, so the write goes ahead.
  if (!m_diskIdentity) {
    return SaveCheck::write;
  }
  switch (CompareWithDisk(*m_diskIdentity, PathOf(m_strPathName))) {
    case DiskChange::missing:
      return SaveCheck::chooseName;  // the dialog proposes the old name in its folder
    case DiskChange::changed: {
      const std::u16string text =
          FileNameForQuestions() + u" was changed by another program since it was opened. Replace it?";
      // No is the default button, and any answer but Yes cancels the save.
      return MessageBox(AfxGetMainWnd(), text, FrameworkMessageCaption(), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) ==
                     IDYES
                 ? SaveCheck::write
                 : SaveCheck::cancel;
    }
    case DiskChange::none:
      break;
  }
  return SaveCheck::write;
}

// When this returns false the caller must not write and should return bInstead. If the file was
// moved away and the user saves under a new name, the result is false with bInstead TRUE, and the
// save as a whole counts as done.
bool CDocument::MayWriteOwnFile(BOOL& bInstead) {
  switch (CheckBeforeWritingOwnFile()) {
    case SaveCheck::chooseName:
      bInstead = DoSave(nullptr);
      return false;
    case SaveCheck::cancel:
      bInstead = FALSE;
      return false;
    case SaveCheck::write:
      break;
  }
  return true;
}

std::u16string CDocument::FileNameForQuestions() const { return TextOf(PathOf(m_strPathName).filename()); }

void CDocument::RememberFileOnDisk(const std::filesystem::path& path, const std::optional<FileIdentity>& known) {
  m_lastChangeAsked.reset();
  // An identity passed in wins over the one on disk. A recovered note relies on this: if its file
  // has changed since the copy was made, the next Save notices.
  m_diskIdentity = path.empty() ? std::nullopt : known ? known : ReadFileIdentity(path);
  // The watch is made once, when the first path arrives and a Qt application exists, and is then
  // reused for later files.
  if (!m_pWatch && !path.empty() && QCoreApplication::instance() != nullptr) {
    m_pWatch = std::make_unique<DocumentFileWatch>([this] { CheckFileOnDisk(); });
  }
  if (m_pWatch) {
    // A file whose identity could not be read is not watched, as there would be nothing to compare
    // it with.
    m_pWatch->Watch(m_diskIdentity ? path : std::filesystem::path());
  }
}

void CDocument::CheckFileOnDisk() {
  // A message box runs its own event loop, so the watch can fire again while a question is open or
  // a reload is under way. These flags stop a second question from being stacked on the first.
  if (m_bAskingAboutDisk || m_bReloading || m_strPathName.empty() || !m_diskIdentity) {
    return;
  }
  std::optional<FileIdentity> now;
  if (CompareWithDisk(*m_diskIdentity, PathOf(m_strPathName), &now) != DiskChange::changed || !now) {
    return;  // a file gone is dealt with by the next Save
  }
  // Each version is raised once. If the file goes from A to B, further signals about B are
  // ignored, but a later change to C is raised again.
  if (m_lastChangeAsked && m_lastChangeAsked->stamp == now->stamp && m_lastChangeAsked->hash == now->hash) {
    return;
  }
  // Recorded before acting, so a reload that fails before reading starts is not tried again for
  // the same version.
  m_lastChangeAsked = now;
  // With no unsaved changes there is nothing to lose, so the reload needs no question.
  if (!IsModified()) {
    ReloadFromDisk();
    return;
  }
  m_bAskingAboutDisk = true;
  int answer = IDCANCEL;
  {
    // Escape keeps the user's version, the one choice that loses nothing.
    ScopedButtonLabels labels({u"Reload", u"Save mine as...", u"Keep mine"});
    answer = MessageBox(AfxGetMainWnd(), FileNameForQuestions() + u" was changed by another program.",
                        FrameworkMessageCaption(), MB_YESNOCANCEL | MB_ICONWARNING | MB_DEFBUTTON3);
  }
  if (answer == IDYES) {
    const std::u16string text = u"Reload " + FileNameForQuestions() + u" and lose your unsaved changes?";
    if (MessageBox(AfxGetMainWnd(), text, FrameworkMessageCaption(), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) ==
        IDYES) {
      ReloadFromDisk();
    }
  } else if (answer == IDNO) {
    // Passing no path forces the dialog, so the user's version can go to another file beside the
    // changed one.
    DoSave(nullptr);
  }
  // Keep mine: the file's identity stays the one that was read, so the
  // next Save asks before it replaces the other version.
  m_bAskingAboutDisk = false;
}

void CDocument::ReloadFromDisk() {
  if (m_pDocTemplate == nullptr) {
    return;
  }
  // A copy is needed because loading assigns or clears m_strPathName while the path passed in is
  // still in use.
  const std::u16string path = m_strPathName;
  m_bReloading = true;
  // Cleared first, or OpenDocumentFile would ask whether to save the changes that are being given
  // up.
  SetModifiedFlag(FALSE);
  const bool bReloaded = m_pDocTemplate->OpenDocumentFile(path.c_str()) != nullptr;
  m_bReloading = false;
  if (bReloaded) {
    ShowNotice(AfxGetMainWnd(), FileNameForQuestions() + u" was changed by another program and has been read again.");
  }
}

void CDocument::OnFileSave() { DoFileSave(); }

void CDocument::OnFileSaveAs() { DoSave(nullptr); }

void CDocument::OnFileClose() {
  // Closing goes through the template because it owns the view, which must go before the document
  // is emptied.
  if (m_pDocTemplate != nullptr) {
    m_pDocTemplate->CloseDocument();
  }
}
