#include "storage/doc/scrivlet_doc.h"

#include "platform/core/archive.h"

namespace {
constexpr UINT kSelectToolCommand = 32811;
constexpr int kWrittenVersion = 3;
}  // namespace

IMPLEMENT_DYNCREATE(CScrivletDoc, CDocument)

BEGIN_MESSAGE_MAP(CScrivletDoc, CDocument)
  ON_COMMAND(kSelectToolCommand, &CScrivletDoc::OnSelectTool)
END_MESSAGE_MAP()

CScrivletDoc::CScrivletDoc() = default;

CScrivletDoc::~CScrivletDoc() = default;

void CScrivletDoc::Serialize(CArchive& ar) {
  if (ar.IsLoading()) {
    const double zoom = m_note.m_dViewZoom;
    const Point scroll = m_note.m_ptViewScroll;
    m_note.Clear();
    m_note.Load(ar);
    if (IsReloading()) {
      // Read again because another program changed it: the user keeps
      // looking where they were.
      m_note.m_dViewZoom = zoom;
      m_note.m_ptViewScroll = scroll;
    }
    UpdateAllViews(nullptr, 0, nullptr);
  } else {
    m_note.Store(ar, kWrittenVersion);
  }
}

void CScrivletDoc::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU) {
  CDocument::SetPathName(lpszPathName, bAddToMRU);
}

BOOL CScrivletDoc::IsModified() { return CDocument::IsModified(); }

void CScrivletDoc::SetModifiedFlag(BOOL bModified) { CDocument::SetModifiedFlag(bModified); }

// Only the ink goes: paper, metadata and the kept view position stay, so a
// new note inherits the paper of the one before.
void CScrivletDoc::DeleteContents() {
  m_note.Clear();
  UpdateAllViews(nullptr, 0, nullptr);
  CDocument::DeleteContents();
}

BOOL CScrivletDoc::OnNewDocument() {
  if (!CDocument::OnNewDocument()) {
    return FALSE;
  }
  m_note.Clear();
  m_note.m_ptViewScroll = Point{0, 0};
  m_note.m_dViewZoom = 1.0;
  return TRUE;
}

BOOL CScrivletDoc::OnSaveDocument(LPCTSTR lpszPathName) {
  return CDocument::OnSaveDocument(lpszPathName);
}
