// The application object: its name and settings, its document templates, the
// command line and the File New and Open commands. One global object of a
// class derived from CWinApp is the program; AfxWinMain runs it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/command_line_info.h"
#include "platform/ui/win_thread.h"
#include "platform/ui/wnd.h"

class CDocTemplate;
class CDocument;

class CWinApp : public CWinThread {
  DECLARE_DYNAMIC(CWinApp)

 public:
  // Without a name the application is named after its program file
  // ("scrivlet" for /usr/bin/scrivlet).
  explicit CWinApp(const char* lpszAppName = nullptr);
  ~CWinApp() override;

  // Texts owned by the application; valid for its life.
  LPCTSTR m_pszAppName = nullptr;
  LPCTSTR m_pszProfileName = nullptr;
  LPCTSTR m_pszRegistryKey = nullptr;  // null until SetRegistryKey

  // Settings then live in <config>/<key>/<profile name>.conf.
  void SetRegistryKey(std::string_view key);
  void SetRegistryKey(LPCTSTR key);
  std::string GetProfileFile() const;

  // The stored 32-bit value, or nDefault when it is missing or unreadable.
  int GetProfileInt(std::string_view section, std::string_view entry, int nDefault);
  // FALSE when the value could not be stored; nothing is reported.
  BOOL WriteProfileInt(std::string_view section, std::string_view entry, int nValue);
  std::string GetProfileString(std::string_view section, std::string_view entry,
                               std::string_view def = {});
  BOOL WriteProfileString(std::string_view section, std::string_view entry, std::string_view value);

  // The application owns its templates.
  void AddDocTemplate(CDocTemplate* pTemplate);
  CDocTemplate* GetFirstDocTemplate() const;

  // Arguments of the program, the program itself first (set by AfxWinMain).
  void SetCommandLineArguments(std::vector<std::string> args) { m_args = std::move(args); }
  const std::vector<std::string>& GetCommandLineArguments() const { return m_args; }
  void ParseCommandLine(CCommandLineInfo& rCmdInfo);
  // FileNew: a new document; FileOpen: the named file, or a new document
  // that will be saved under that name when no such file exists (in a
  // folder that does). TRUE only when a document was created or opened;
  // FileNothing does nothing and fails.
  BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);

  // Null when the file could not be opened (the user was told why).
  virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
  // A new empty document whose path is lpszFileName.
  CDocument* OpenNewDocumentNamed(LPCTSTR lpszFileName);

  // The File New and File Open commands, for the application's message map.
  void OnFileNew();
  // Asks for a note in the documents folder and opens it.
  void OnFileOpen();

  int ExitInstance() override;

  // The framework's exit (ID_APP_EXIT): asks the main window to close, as
  // its close box does, so a modified note is offered for saving.
  void OnAppExit();

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  void UseProfileName(std::u16string name);

  std::u16string m_strAppName;
  std::u16string m_strProfileName;
  std::u16string m_strRegistryKey;
  std::vector<std::unique_ptr<CDocTemplate>> m_templates;
  std::vector<std::string> m_args;
};

// The application object; null when there is none.
CWinApp* AfxGetApp();
LPCTSTR AfxGetAppName();

// The program's entry: makes the Qt application, shows message boxes as
// dialogs, then InitInstance, the message loop and ExitInstance. Returns the
// exit code.
int AfxWinMain(int argc, char** argv);
