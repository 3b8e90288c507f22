// A document template binds a document class, a frame class and a view class
// to a resource id. This one serves a single document: one document object
// for the program's life, one frame, and a view in it while a note is open.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/file_identity.h"
#include "platform/ui/cmd_target.h"
#include "platform/ui/wnd.h"

#include <QPointer>

class CDocument;
class CFrameWnd;
class CView;
class QWidget;

class CDocTemplate : public CCmdTarget {
  DECLARE_DYNAMIC(CDocTemplate)

 public:
  // The fields of string nIDResource, separated by line feeds.
  enum DocStringIndex {
    windowTitle,
    docName,
    fileNewName,
    filterName,
    filterExt,
    regFileTypeId,
    regFileTypeName,
  };

  CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
               CRuntimeClass* pViewClass);
  ~CDocTemplate() override;

  // FALSE, with an empty string, when the field is missing or empty.
  virtual BOOL GetDocString(std::u16string& rString, DocStringIndex index) const;
  // "<filter name>\0*<filter extension>\0\0" for the file dialogs.
  std::u16string GetFilterBuffer() const;

  // With a path: opens that file; without: a new document. A modified note
  // that is open is offered for saving first. Shows the note's view in the
  // frame (created on first use). Null when nothing was opened; the document
  // shown before stays.
  virtual CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE);
  // Shows a note recovered from a copy of its file's bytes, marked modified,
  // under the path it had (empty for a note never saved, which gets
  // lpszTitle). Null when it could not be read; the note shown before stays
  // unless reading had begun.
  // disk is what the note knew of its file when the copy was made.
  CDocument* OpenRecoveredDocument(const std::vector<BYTE>& note, LPCTSTR lpszPathName, LPCTSTR lpszTitle,
                                   LPCTSTR lpszSource, const std::optional<FileIdentity>& disk);
  // Closes the open note the usual way: asks to save a modified one, then
  // destroys its view and empties the document. FALSE when the user kept it.
  virtual BOOL CloseDocument();

  CDocument* GetDocument() const { return m_pOnlyDoc; }
  // Null before the frame exists and after it was destroyed.
  CFrameWnd* GetFrame() const;
  CView* GetNoteView() const;
  bool IsNoteOpen() const { return m_bNoteOpen; }
  void UpdateFrameTitle();
  // Expires when the template is destroyed, for work queued on its behalf.
  std::weak_ptr<const int> LifeToken() const { return m_pLifeToken; }

  UINT m_nIDResource;
  CRuntimeClass* m_pDocClass;
  CRuntimeClass* m_pFrameClass;
  CRuntimeClass* m_pViewClass;

 protected:
  CDocument* EnsureDocument();
  CFrameWnd* EnsureFrame();
  // Around the note's view appearing and going.
  virtual void OnBeforeShowNote() {}
  virtual void OnNoteClosed() {}

 private:
  BOOL ShowNoteView(BOOL bMakeVisible);
  void DestroyNoteView();

  std::u16string m_strDocStrings;
  CDocument* m_pOnlyDoc = nullptr;
  CFrameWnd* m_pFrame = nullptr;
  QPointer<QWidget> m_frameHost;  // tells whether m_pFrame still exists
  bool m_bNoteOpen = false;
  std::shared_ptr<const int> m_pLifeToken = std::make_shared<const int>(0);
};
