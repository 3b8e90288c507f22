// The save dialog behind the export: a list of filter pairs, the buffer that
// receives the chosen path, and the OPENFILENAME record handed to the dialog.
#pragma once

#include "platform/core/types.h"
#include "platform/ui/file_dialog_ui.h"

#include <string>
#include <vector>

class FileDialog {
 public:
  static constexpr DWORD kStructSize = 76;  // the record's size on the handheld
  static constexpr DWORD kMaxFile = 2048;

  explicit FileDialog(HWND hwndOwner);
  // m_ofn points into this object's own buffer, so a copy would write into
  // the original's.
  FileDialog(const FileDialog&) = delete;
  FileDialog& operator=(const FileDialog&) = delete;

  void AddFilter(std::u16string description, std::u16string pattern);

  // Nonzero when the user confirmed a name; the path is then in m_szFile and
  // the chosen filter pair in m_nFilterIndex. Both stay as they were otherwise.
  BOOL ShowSave();

  std::vector<std::u16string> m_filters;  // description, pattern, description, ...
  int m_nFilterIndex = 1;
  WCHAR m_szFile[kMaxFile] = {};
  std::u16string m_strInitialDir;
  std::u16string m_strTitle;
  std::u16string m_strDefExt;
  OPENFILENAME m_ofn{};
};

// Every text followed by a zero, and one more zero after the last: the form
// OPENFILENAME expects. Empty for an empty list.
std::u16string BuildFilterBuffer(const std::vector<std::u16string>& filters);
