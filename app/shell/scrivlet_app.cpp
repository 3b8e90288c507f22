/*
 * Brings the application up and chooses its first view. InitInstance loads the options, registers
 * the document template and only then makes the recovery handler that watches it, before the
 * command line is acted on. That handler is shared state: the session-end path uses it and the
 * destructor ends it.
 */
#include "app/shell/scrivlet_app.h"

#include "app/shell/about_dlg.h"
#include "app/shell/main_frame.h"
#include "app/shell/resources.h"
#include "platform/core/recovery_copy.h"
#include "platform/ui/command_line_info.h"
#include "platform/ui/data_recovery.h"
#include "platform/ui/doc_list_template.h"
#include "platform/ui/message_loop.h"
#include "storage/doc/scrivlet_doc.h"
#include "view/app_options.h"
#include "view/command_ids.h"
#include "view/scrivlet_view.h"

BEGIN_MESSAGE_MAP(CScrivletApp, CWinApp)
  ON_COMMAND(ID_APP_QUIT, &CScrivletApp::OnAppExit)
  ON_COMMAND(ID_APP_ABOUT, &CScrivletApp::OnAppAbout)
  ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
  ON_COMMAND(ID_FILE_OPEN, &CWinApp::OnFileOpen)
END_MESSAGE_MAP()

CScrivletApp::CScrivletApp() = default;

namespace {
constexpr int kDefaultAutosaveSeconds = 30;
}  // namespace

CScrivletApp::~CScrivletApp() {
  // Reset by hand, because a member left to its own destruction would outlive the SaveOptions
  // call.
  m_pRecovery.reset();
  SaveOptions();
}

BOOL CScrivletApp::InitInstance() {
  SetRegistryKey("Brindlewick");
  LoadOptions();

  auto* pTemplate = new CCeDocListDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CScrivletDoc),
                                              RUNTIME_CLASS(CMainFrame),
                                              RUNTIME_CLASS(CScrivletView),
                                              "Brindlewick Scrivlet|*.qin", "All Folders");
  AddDocTemplate(pTemplate);
  // Read here rather than with the options: it is not written back, so the
  // settings file keeps only what the user put there.
  m_pRecovery = std::make_unique<CDataRecoveryHandler>(
      RecoveryFolder("Brindlewick"), GetProfileInt("Options", "autosave_seconds", kDefaultAutosaveSeconds));
  m_pRecovery->Watch(pTemplate);

  CCommandLineInfo cmdInfo;
  // Set before parsing, so it stands only where the arguments choose no other command.
  cmdInfo.m_nShellCommand = CCommandLineInfo::FileNothing;
  ParseCommandLine(cmdInfo);
  if (!ProcessShellCommand(cmdInfo)) {
    pTemplate->ShowDocList();
    CCeDocList* pList = pTemplate->m_pWndDocList;
    // An empty list gives way to a new note; with one document or more the list stays open.
    if (pList != nullptr && pList->SendMessage(DLM_GETDOCCOUNT, 0, 0) == 0) {
      pList->CloseDocList();
      OnFileNew();
    }
  }
  m_pRecovery->OfferRecoveredCopies();
  return TRUE;
}

void CScrivletApp::OnSessionEnd() {
  // RunWindowProgram installs the signal callback before InitInstance, so a signal can come while
  // there is no handler yet.
  if (m_pRecovery) {
    m_pRecovery->SaveAndKeep();
  }
}

void CScrivletApp::OnAppExit() { PostQuitMessage(0); }

void CScrivletApp::OnAppAbout() {
  CAboutDlg about;
  about.DoModal();
}
