// The common open and save dialogs, driven by an OPENFILENAME record.
#pragma once

#include "platform/core/types.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

struct OPENFILENAME {
  DWORD lStructSize = 0;
  HWND hwndOwner = nullptr;
  void* hInstance = nullptr;
  // Pairs of description and pattern, each ending in a zero, the whole list
  // ending in one more zero. Patterns may hold several globs joined by ';'.
  LPCWSTR lpstrFilter = nullptr;
  LPWSTR lpstrCustomFilter = nullptr;
  DWORD nMaxCustFilter = 0;
  DWORD nFilterIndex = 0;  // 1-based; 0 means the first pair
  LPWSTR lpstrFile = nullptr;  // in: proposed name or path; out: chosen path
  DWORD nMaxFile = 0;          // characters, terminator included
  LPWSTR lpstrFileTitle = nullptr;
  DWORD nMaxFileTitle = 0;
  LPCWSTR lpstrInitialDir = nullptr;
  LPCWSTR lpstrTitle = nullptr;
  LPCWSTR lpstrDefExt = nullptr;  // without the dot
  DWORD Flags = 0;
  WORD nFileOffset = 0;     // out: index of the name in lpstrFile
  WORD nFileExtension = 0;  // out: index after the dot, 0 without extension
  LPARAM lCustData = 0;
  void* lpfnHook = nullptr;
  LPCWSTR lpTemplateName = nullptr;
};

// Nonzero when the user chose a file and its path fitted into lpstrFile; then
// nFilterIndex holds the filter pair the user chose.
BOOL GetSaveFileNameW(OPENFILENAME* ofn);
BOOL GetOpenFileNameW(OPENFILENAME* ofn);

// Splits a double-zero terminated filter buffer into its pairs.
std::vector<std::pair<std::u16string, std::u16string>> ParseFilterBuffer(LPCWSTR filter);

// What a file dialog would show, handed to the test hook instead.
struct FileDialogRequest {
  bool bSave = false;
  std::string strTitle;
  std::string strInitialDir;
  std::string strProposedName;  // the initial contents of lpstrFile
  std::vector<std::pair<std::string, std::string>> filters;  // UTF-8 pairs
  int nFilterIndex = 1;  // 1-based
  // A save dialog asks before an existing file is chosen (OFN_OVERWRITEPROMPT).
  bool bConfirmOverwrite = true;
};

struct FileDialogAnswer {
  std::string strPath;
  int nFilterIndex = 1;
};

// While a hook is set no dialog appears: the hook answers, nullopt cancels.
using FileDialogHook = std::function<std::optional<FileDialogAnswer>(const FileDialogRequest&)>;
void SetFileDialogHookForTesting(FileDialogHook hook);
