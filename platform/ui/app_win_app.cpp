/*
 * Carries the application from start to end. The constructor registers the object as the current
 * application; AfxWinMain, which needs that object to exist already, sets up Qt, the arguments and
 * the message boxes, then calls InitInstance and either Run or ExitInstance. Documents are opened
 * through the first registered template, whether the request comes from the command line, File New
 * or File Open. Profile calls work out the file path anew each time from the registry key and
 * profile name.
 */
#include "platform/ui/win_app.h"

#include "platform/core/utf.h"
#include "platform/ui/app_profile.h"
#include "platform/ui/doc_list_folder.h"
#include "platform/ui/document.h"
#include "platform/ui/doc_template.h"
#include "platform/ui/document_io.h"
#include "platform/ui/file_dialog_ui.h"
#include "platform/ui/message_box_ui.h"
#include "platform/ui/message_loop.h"

#include <QApplication>

#include <filesystem>
#include <system_error>

namespace {

// Not owned. A later CWinApp takes the place of an earlier one.
CWinApp* g_pApp = nullptr;

std::string ProgramBaseName() {
  std::error_code error;
  // The link leads to the running program's file: /usr/bin/editor gives "editor". When it cannot
  // be read, the name falls back to "app".
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error || exe.stem().empty() ? std::string("app") : exe.stem().string();
}

// Nothing under that name, not even a broken link, in a folder that exists:
// the name of a file still to be written.
bool IsNewFileName(const std::string& name) {
  std::error_code error;
  const std::filesystem::path path(name);
  // symlink_status looks at the link itself; status would follow it and report a broken link as
  // not found.
  if (name.empty() || std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found) {
    return false;
  }
  // A bare name such as notes.txt has an empty parent_path; made absolute first, its parent is the
  // current folder.
  const std::filesystem::path folder = std::filesystem::absolute(path, error).parent_path();
  return !error && std::filesystem::is_directory(folder, error);
}

}  // namespace

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
  ON_COMMAND(ID_APP_EXIT, &CWinApp::OnAppExit)
END_MESSAGE_MAP()

CWinApp::CWinApp(const char* lpszAppName) {
  g_pApp = this;
  m_strAppName = Utf8ToUtf16(lpszAppName != nullptr ? std::string(lpszAppName) : ProgramBaseName());
  // The pointer leads into m_strAppName's buffer, so whoever changes the string has to set the
  // pointer again.
  m_pszAppName = m_strAppName.c_str();
  UseProfileName(m_strAppName);
  SetFrameworkMessageCaption(m_strAppName);
}

CWinApp::~CWinApp() {
  // Templates go before g_pApp is cleared, so code that runs while they are destroyed can still
  // reach the application.
  m_templates.clear();
  // When a newer application object has registered itself, its registration stays.
  if (g_pApp == this) {
    g_pApp = nullptr;
  }
}

// String and pointer change together, because the assignment may free the buffer the old pointer
// led to.
void CWinApp::UseProfileName(std::u16string name) {
  m_strProfileName = std::move(name);
  m_pszProfileName = m_strProfileName.c_str();
}

void CWinApp::SetRegistryKey(std::string_view key) {
  m_strRegistryKey = Utf8ToUtf16(key);
  m_pszRegistryKey = m_strRegistryKey.c_str();
  // The published path uses the profile name of this moment, so a different name has to be set
  // before the key.
  SetCurrentProfileFile(GetProfileFile());
}

void CWinApp::SetRegistryKey(LPCTSTR key) {
  // A null key counts as an empty one, which leaves the key's folder out of the profile path.
  SetRegistryKey(Utf16ToUtf8(key != nullptr ? std::u16string_view(key) : std::u16string_view()));
}

std::string CWinApp::GetProfileFile() const {
  return ProfileFilePath(Utf16ToUtf8(m_strRegistryKey), Utf16ToUtf8(m_strProfileName));
}

int CWinApp::GetProfileInt(std::string_view section, std::string_view entry, int nDefault) {
  return ReadProfileInt(GetProfileFile(), std::string(section), std::string(entry), nDefault);
}

BOOL CWinApp::WriteProfileInt(std::string_view section, std::string_view entry, int nValue) {
  return WriteProfileIntTo(GetProfileFile(), std::string(section), std::string(entry), nValue)
             ? TRUE
             : FALSE;
}

std::string CWinApp::GetProfileString(std::string_view section, std::string_view entry,
                                      std::string_view def) {
  return ReadProfileString(GetProfileFile(), std::string(section), std::string(entry),
                           std::string(def));
}

BOOL CWinApp::WriteProfileString(std::string_view section, std::string_view entry,
                                 std::string_view value) {
  return WriteProfileStringTo(GetProfileFile(), std::string(section), std::string(entry),
                              std::string(value))
             ? TRUE
             : FALSE;
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
  if (pTemplate != nullptr) {
    // The list takes ownership, so the caller must not delete the template.
    m_templates.emplace_back(pTemplate);
  }
}

CDocTemplate* CWinApp::GetFirstDocTemplate() const {
  return m_templates.empty() ? nullptr : m_templates.front().get();
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) {
  ParseCommandLineArguments(m_args, rCmdInfo);
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo) {
  switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew: {
      CDocTemplate* pTemplate = GetFirstDocTemplate();
      // A null name asks the template for a new document instead of one read from a file.
      return pTemplate != nullptr && pTemplate->OpenDocumentFile(nullptr) != nullptr;
    }
    case CCommandLineInfo::FileOpen: {
      // The name is the bytes the shell passed, valid UTF-8 or not.
      const std::u16string name = FileNameToUtf16(rCmdInfo.m_strFileName);
      // The test uses the original bytes, as the file system does, not the converted name.
      if (IsNewFileName(rCmdInfo.m_strFileName)) {
        return OpenNewDocumentNamed(name.c_str()) != nullptr;
      }
      return OpenDocumentFile(name.c_str()) != nullptr;
    }
    default:
      return FALSE;
  }
}

// As an editor does with a file named to it that is not there yet: the
// document starts empty and its first Save writes it there.
CDocument* CWinApp::OpenNewDocumentNamed(LPCTSTR lpszFileName) {
  CDocTemplate* pTemplate = GetFirstDocTemplate();
  CDocument* pDoc = pTemplate != nullptr ? pTemplate->OpenDocumentFile(nullptr) : nullptr;
  if (pDoc != nullptr) {
    pDoc->SetPathName(lpszFileName);
  }
  return pDoc;
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName) {
  CDocTemplate* pTemplate = GetFirstDocTemplate();
  return pTemplate == nullptr || lpszFileName == nullptr ? nullptr
                                                         : pTemplate->OpenDocumentFile(lpszFileName);
}

void CWinApp::OnFileNew() {
  if (CDocTemplate* pTemplate = GetFirstDocTemplate()) {
    pTemplate->OpenDocumentFile(nullptr);
  }
}

void CWinApp::OnFileOpen() {
  CDocTemplate* pTemplate = GetFirstDocTemplate();
  if (pTemplate == nullptr) {
    return;
  }
  // ofn stores only pointers, so filter, folder and file must stay alive and unmoved until the
  // dialog returns.
  const std::u16string filter = pTemplate->GetFilterBuffer();
  const std::u16string folder = Utf8ToUtf16(GetDocumentsFolder());
  // Filled with zeros, so the dialog starts without a file name; there is room for 2047 units and
  // the closing zero.
  std::u16string file(2048, u'\0');
  OPENFILENAME ofn;
  ofn.lStructSize = sizeof(OPENFILENAME);
  ofn.hwndOwner = m_pMainWnd;
  ofn.lpstrFilter = filter.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = DWORD(file.size());
  ofn.lpstrInitialDir = folder.c_str();
  ofn.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
  if (GetOpenFileNameW(&ofn)) {
    OpenDocumentFile(file.c_str());
  }
}

int CWinApp::ExitInstance() {
  // Documents go while Qt still runs: their views are windows.
  m_templates.clear();
  return CWinThread::ExitInstance();
}

void CWinApp::OnAppExit() {
  if (m_pMainWnd != nullptr && m_pMainWnd->GetSafeHwnd() != nullptr) {
    // Exit asks the main window to close rather than destroying it, so the window's own WM_CLOSE
    // handling decides what happens.
    m_pMainWnd->SendMessage(WM_CLOSE);
  }
}

CWinApp* AfxGetApp() { return g_pApp; }

LPCTSTR AfxGetAppName() { return g_pApp != nullptr ? g_pApp->m_pszAppName : nullptr; }

int AfxWinMain(int argc, char** argv) {
  CWinApp* pApp = AfxGetApp();
  if (pApp == nullptr) {
    return 1;
  }
  std::unique_ptr<QApplication> qtApp;
  // A QApplication that already exists is used and left in place; one made here lives until this
  // function returns.
  if (qApp == nullptr) {
    qtApp = std::make_unique<QApplication>(argc, argv);
  }
  std::vector<std::string> args;
  // With a QApplication made elsewhere, these are the arguments it was given, not this call's
  // argv.
  for (const QString& arg : QCoreApplication::arguments()) {
    args.push_back(arg.toStdString());
  }
  pApp->SetCommandLineArguments(std::move(args));
  InstallQtMessageBoxSink();
  // Run ends with ExitInstance itself.
  const int nResult = pApp->InitInstance() ? pApp->Run() : pApp->ExitInstance();
  // The sink is removed while the QApplication still exists, so no later message box goes to Qt
  // through it.
  SetMessageBoxSink(nullptr);
  return nResult;
}
