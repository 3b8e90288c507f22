#include "platform/ui/file_dialog_ui.h"

#include "platform/ui/file_dialog_ui_qt.h"

#include "platform/core/message_box.h"
#include "platform/core/utf.h"
#include "platform/ui/document_io.h"

#include <filesystem>
#include <system_error>

namespace {

FileDialogHook& Hook() {
  static FileDialogHook hook;
  return hook;
}

std::u16string_view View(LPCWSTR text) {
  return text == nullptr ? std::u16string_view() : std::u16string_view(text);
}

FileDialogRequest MakeRequest(const OPENFILENAME& ofn, bool bSave) {
  FileDialogRequest request;
  request.bSave = bSave;
  request.strTitle = Utf16ToUtf8(View(ofn.lpstrTitle));
  request.strInitialDir = Utf16ToUtf8(View(ofn.lpstrInitialDir));
  if (ofn.lpstrFile != nullptr && ofn.nMaxFile > 0) {
    std::u16string_view file(ofn.lpstrFile);
    request.strProposedName = Utf16ToUtf8(file.substr(0, ofn.nMaxFile - 1));
  }
  for (const auto& [description, pattern] : ParseFilterBuffer(ofn.lpstrFilter)) {
    request.filters.emplace_back(Utf16ToUtf8(description), Utf16ToUtf8(pattern));
  }
  request.nFilterIndex = ofn.nFilterIndex == 0 ? 1 : int(ofn.nFilterIndex);
  request.bConfirmOverwrite = (ofn.Flags & OFN_OVERWRITEPROMPT) != 0;
  return request;
}

// "*.svg" gives "svg"; several patterns or a wildcard in the extension give
// nothing to append.
std::string ExtensionOfPattern(const std::string& pattern) {
  if (pattern.size() < 3 || pattern.compare(0, 2, "*.") != 0) {
    return {};
  }
  const std::string ext = pattern.substr(2);
  return ext.find_first_of("*?;. ") == std::string::npos ? ext : std::string();
}

// A name typed without an extension gets the record's default one or, for a
// save without a default, the one of the type chosen in the dialog, as the
// handheld's own save dialog does: a drawing saved as "sketch" from a list of
// SVG images becomes sketch.svg, which other programs recognise.
std::string WithDefaultExtension(std::string path, const OPENFILENAME& ofn, const FileDialogRequest& request,
                                 int nChosenFilter) {
  std::string ext = Utf16ToUtf8(View(ofn.lpstrDefExt));
  if (ext.empty() && request.bSave && nChosenFilter >= 1 &&
      nChosenFilter <= int(request.filters.size())) {
    ext = ExtensionOfPattern(request.filters[std::size_t(nChosenFilter - 1)].second);
  }
  const std::size_t slash = path.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  if (!ext.empty() && path.find('.', nameStart) == std::string::npos) {
    path += "." + ext;
  }
  return path;
}

// The dialog asked about the name as typed; the extension came after it, so
// the file that will really be written is asked about here.
bool MayReplace(const std::string& path, HWND owner) {
  std::error_code error;
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
    return true;
  }
  const std::string name = std::filesystem::path(path).filename().string();
  const std::u16string text = u"\"" + Utf8ToUtf16(name) + u"\" already exists.\nDo you want to replace it?";
  return MessageBox(owner, text, FrameworkMessageCaption(), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

// Writes the chosen path into the record; fails when it does not fit.
BOOL StoreAnswer(OPENFILENAME& ofn, const std::string& chosen, const FileDialogAnswer& answer) {
  const std::u16string path = Utf8ToUtf16(chosen);
  if (ofn.lpstrFile == nullptr || path.size() + 1 > ofn.nMaxFile) {
    return FALSE;
  }
  path.copy(ofn.lpstrFile, path.size());
  ofn.lpstrFile[path.size()] = u'\0';
  const std::size_t slash = path.rfind(u'/');
  const std::size_t nameStart = slash == std::u16string::npos ? 0 : slash + 1;
  const std::size_t dot = path.rfind(u'.');
  ofn.nFileOffset = WORD(nameStart);
  ofn.nFileExtension = dot == std::u16string::npos || dot < nameStart ? 0 : WORD(dot + 1);
  ofn.nFilterIndex = DWORD(answer.nFilterIndex);
  if (ofn.lpstrFileTitle != nullptr && ofn.nMaxFileTitle > 0) {
    std::u16string_view name = std::u16string_view(path).substr(nameStart);
    name = name.substr(0, ofn.nMaxFileTitle - 1);
    name.copy(ofn.lpstrFileTitle, name.size());
    ofn.lpstrFileTitle[name.size()] = u'\0';
  }
  return TRUE;
}

BOOL RunFileDialog(OPENFILENAME* ofn, bool bSave) {
  if (ofn == nullptr) {
    return FALSE;
  }
  FileDialogRequest request = MakeRequest(*ofn, bSave);
  for (;;) {
    const std::optional<FileDialogAnswer> answer = Hook() ? Hook()(request) : ShowQtFileDialog(request);
    if (!answer || answer->strPath.empty()) {
      return FALSE;
    }
    const std::string chosen = WithDefaultExtension(answer->strPath, *ofn, request, answer->nFilterIndex);
    if (bSave && request.bConfirmOverwrite && chosen != answer->strPath && !MayReplace(chosen, ofn->hwndOwner)) {
      // No: back to the dialog, with the name as it was typed.
      request.strProposedName = answer->strPath;
      request.nFilterIndex = answer->nFilterIndex;
      continue;
    }
    return StoreAnswer(*ofn, chosen, *answer);
  }
}

}  // namespace

std::vector<std::pair<std::u16string, std::u16string>> ParseFilterBuffer(LPCWSTR filter) {
  std::vector<std::pair<std::u16string, std::u16string>> pairs;
  if (filter == nullptr) {
    return pairs;
  }
  const char16_t* p = filter;
  while (*p != u'\0') {
    std::u16string description(p);
    p += description.size() + 1;
    std::u16string pattern(p);
    if (pattern.empty()) {
      break;  // a description without its pattern ends the list
    }
    p += pattern.size() + 1;
    pairs.emplace_back(std::move(description), std::move(pattern));
  }
  return pairs;
}

void SetFileDialogHookForTesting(FileDialogHook hook) { Hook() = std::move(hook); }

BOOL GetSaveFileNameW(OPENFILENAME* ofn) { return RunFileDialog(ofn, true); }

BOOL GetOpenFileNameW(OPENFILENAME* ofn) { return RunFileDialog(ofn, false); }
