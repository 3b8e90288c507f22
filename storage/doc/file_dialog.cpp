/*
 * Shows the save dialog through one record that lives as long as the object and points at its path
 * buffer. The constructor sets the lasting fields and AddFilter collects texts in pairs. ShowSave
 * takes the filter, title, folder and extension afresh before each call, so changes made between
 * calls take effect.
 */
#include "storage/doc/file_dialog.h"

#include <new>
#include <utility>

namespace {

LPCWSTR TextOrNone(const std::u16string& text) { return text.empty() ? nullptr : text.c_str(); }

}  // namespace

std::u16string BuildFilterBuffer(const std::vector<std::u16string>& filters) {
  std::u16string buffer;
  if (filters.empty()) {
    return buffer;
  }
  // Starts at 1 for the closing zero: texts of 4 and 5 characters need 1 + 5 + 6 = 12.
  size_t nLength = 1;
  for (const std::u16string& text : filters) {
    nLength += text.size() + 1;
  }
  buffer.reserve(nLength);
  for (const std::u16string& text : filters) {
    buffer += text;
    buffer += u'\0';
  }
  buffer += u'\0';
  return buffer;
}

FileDialog::FileDialog(HWND hwndOwner) {
  m_ofn.lStructSize = kStructSize;
  m_ofn.hwndOwner = hwndOwner;
  m_ofn.nFilterIndex = DWORD(m_nFilterIndex);
  m_ofn.lpstrFile = m_szFile;
  m_ofn.nMaxFile = kMaxFile;
  m_ofn.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
}

void FileDialog::AddFilter(std::u16string description, std::u16string pattern) {
  m_filters.push_back(std::move(description));
  m_filters.push_back(std::move(pattern));
}

BOOL FileDialog::ShowSave() {
  std::u16string filter;
  try {
    filter = BuildFilterBuffer(m_filters);
  } catch (const std::bad_alloc&) {
    filter.clear();  // the dialog then offers no filter
  }
  m_ofn.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
  m_ofn.nFilterIndex = DWORD(m_nFilterIndex);
  m_ofn.lpstrInitialDir = TextOrNone(m_strInitialDir);
  m_ofn.lpstrTitle = TextOrNone(m_strTitle);
  m_ofn.lpstrDefExt = TextOrNone(m_strDefExt);
  m_ofn.nFileOffset = 0;
  m_ofn.nFileExtension = 0;

  const BOOL bResult = GetSaveFileNameW(&m_ofn);
  // The buffer dies with this call; leave no pointer to it behind.
  m_ofn.lpstrFilter = nullptr;
  if (bResult) {
    // Kept only on success, so a cancelled dialog leaves the earlier choice for the next call.
    m_nFilterIndex = int(m_ofn.nFilterIndex);
  }
  return bResult;
}
