// The document of the program's one document template: it owns the open note
// and connects the framework's New, Open and Save to the note file format.
#pragma once

#include "model/note.h"
#include "platform/ui/document.h"

class CScrivletDoc : public CDocument {
  DECLARE_DYNCREATE(CScrivletDoc)

 public:
  CScrivletDoc();
  ~CScrivletDoc() override;

  void Serialize(CArchive& ar) override;
  void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE) override;
  BOOL IsModified() override;
  void SetModifiedFlag(BOOL bModified = TRUE) override;
  void DeleteContents() override;
  BOOL OnNewDocument() override;
  BOOL OnSaveDocument(LPCTSTR lpszPathName) override;

  Note m_note;

 protected:
  // The view answers the selection tool whenever it is active; the document
  // only keeps the command from falling through to the frame.
  void OnSelectTool() {}

  DECLARE_MESSAGE_MAP()
};
