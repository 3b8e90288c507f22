// The document template of a program whose notes are listed in a document
// list: while no note is open, the frame shows the list of every file that
// matches the filter under the documents folder.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/doc_list.h"
#include "platform/ui/doc_template.h"

class CCeDocListDocTemplate : public CDocTemplate {
  DECLARE_DYNAMIC(CCeDocListDocTemplate)

 public:
  // lpszFilter: "Display name|*.ext" (several patterns joined by ';');
  // lpszFolder: "All Folders" for the whole documents folder, otherwise the
  // name of a subfolder of it.
  CCeDocListDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                        CRuntimeClass* pViewClass, std::string_view lpszFilter,
                        std::string_view lpszFolder);
  ~CCeDocListDocTemplate() override;

  // Shows the list in the frame (made when needed), closing an open note the
  // usual way first; nothing happens when the user keeps the note.
  void ShowDocList();

  // The list while it is shown, else null.
  CCeDocList* m_pWndDocList = nullptr;

  const std::string& GetFilter() const { return m_strFilter; }
  // The folder the list searches, created when missing.
  std::string GetFolderPath() const;

 protected:
  void OnBeforeShowNote() override;
  void OnNoteClosed() override;

 private:
  friend class CCeDocList;
  std::string m_strFilter;
  std::string m_strFolder;
};
