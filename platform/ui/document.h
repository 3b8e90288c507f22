// A document: what a file holds while it is open, its path and title, its
// modified flag and its views. The framework drives it for New, Open, Save,
// Save As and Close; a derived class supplies Serialize and DeleteContents.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/file_identity.h"
#include "platform/ui/cmd_target.h"
#include "platform/ui/wnd.h"

class CArchive;
class DocumentFileWatch;
class CDocTemplate;
class CFrameWnd;
class CView;

// An opaque place in a document's list of views.
struct POSITION_ {};
using POSITION = POSITION_*;

class CDocument : public CCmdTarget {
  DECLARE_DYNAMIC(CDocument)

 public:
  CDocument();
  ~CDocument() override;

  // The absolute path of the document's file; empty while it has none.
  const std::u16string& GetPathName() const { return m_strPathName; }
  // Also takes the file's name without its extension as the title.
  virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);
  const std::u16string& GetTitle() const { return m_strTitle; }
  virtual void SetTitle(LPCTSTR lpszTitle);

  virtual BOOL IsModified();
  virtual void SetModifiedFlag(BOOL bModified = TRUE);
  // Grows with every change marked by SetModifiedFlag(TRUE), so a watcher
  // can tell whether anything changed since it last looked.
  std::uint64_t GetChangeCount() const { return m_nChanges; }
  // Called each time the modified flag is cleared: the note was saved,
  // discarded or replaced by another.
  std::function<void()> m_onModifiedCleared;

  // Views attach themselves when they are created and detach when destroyed.
  void AddView(CView* pView);
  void RemoveView(CView* pView);
  POSITION GetFirstViewPosition() const;
  CView* GetNextView(POSITION& rPosition) const;
  // OnUpdate of every view but pSender.
  void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);

  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

  virtual void Serialize(CArchive& ar);
  // Empties the document; called before loading and for New.
  virtual void DeleteContents();
  virtual BOOL OnNewDocument();
  // Loads the file. Its old contents go only once the file is open, so a
  // file that cannot be opened leaves the document as it was.
  virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
  // Writes the whole file safely (see document_io.h) and clears the modified
  // flag. A document whose loading reported problems is not written over its
  // own file without asking: that save goes through DoSave for a name.
  virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
  // Loads a note from the bytes of its file kept elsewhere (a recovery
  // copy); reports name lpszSource. The note is marked modified, as it
  // differs from whatever its own file holds; the caller names it.
  virtual BOOL OnRecoverDocument(const std::vector<BYTE>& note, LPCTSTR lpszSource);

  // Asks whether to save a modified document: Yes saves (FALSE when that
  // fails or is cancelled), No discards, Cancel returns FALSE.
  virtual BOOL SaveModified();
  virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
  // With a name, saves there; without, asks for one in a save dialog (in the
  // folder of the file, or the documents folder, proposing the file's name
  // or the template's document name with its extension). bReplace makes the
  // new file the document's file.
  virtual BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE);
  // Save: to the document's own file, or through DoSave when it has none or
  // its loading reported problems.
  virtual BOOL DoFileSave();

  // What is known of the document's file as it was last read or written;
  // nothing for a new note or a file that could not be read back.
  const std::optional<FileIdentity>& GetDiskIdentity() const { return m_diskIdentity; }
  // Takes the file's present state (or known, when given) as the one the
  // document holds and watches it from now on.
  void RememberFileOnDisk(const std::filesystem::path& path, const std::optional<FileIdentity>& known = std::nullopt);
  // Looks whether another program changed the file (the watch calls it):
  // an unmodified note is reloaded with its view kept; for a modified one
  // the user chooses between Reload, Keep mine and Save mine as.
  void CheckFileOnDisk();
  // Set while the document reads its own file again after another program
  // changed it; the view's zoom and scroll stay as they are.
  BOOL IsReloading() const { return m_bReloading ? TRUE : FALSE; }

  // Set while a loaded file reported problems (a message box during
  // OnOpenDocument); cleared by New and by a save under a chosen name.
  BOOL m_bLoadReportedProblems = FALSE;

 protected:
  void OnFileSave();
  void OnFileSaveAs();
  // Closes the document the usual way (asking to save) through its template.
  void OnFileClose();

  DECLARE_MESSAGE_MAP()

 private:
  friend class CDocTemplate;

  std::u16string m_strPathName;
  std::u16string m_strTitle;
  BOOL m_bModified = FALSE;
  std::uint64_t m_nChanges = 0;
  bool m_bSavingUnderChosenName = false;
  void ReloadFromDisk();
  enum class SaveCheck { write, cancel, chooseName };
  SaveCheck CheckBeforeWritingOwnFile();
  // Whether Save may write the note's own file now; when not, bInstead is
  // what Save returns after doing what the user chose (another name, or
  // nothing).
  bool MayWriteOwnFile(BOOL& bInstead);
  std::u16string FileNameForQuestions() const;

  std::optional<FileIdentity> m_diskIdentity;
  std::optional<FileIdentity> m_lastChangeAsked;  // asked about once is enough
  std::unique_ptr<DocumentFileWatch> m_pWatch;
  bool m_bReloading = false;
  bool m_bAskingAboutDisk = false;
  std::vector<CView*> m_views;
  CDocTemplate* m_pDocTemplate = nullptr;
};
