#include "app/shell/scrivlet_app.h"

#include "app/shell/about_dlg.h"
#include "app/shell/main_frame.h"
#include "app/shell/resources.h"
#include "platform/ui/command_line_info.h"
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

CScrivletApp::~CScrivletApp() { SaveOptions(); }

BOOL CScrivletApp::InitInstance() {
  SetRegistryKey("Brindlewick");
  LoadOptions();

  auto* pTemplate = new CCeDocListDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CScrivletDoc),
                                              RUNTIME_CLASS(CMainFrame),
                                              RUNTIME_CLASS(CScrivletView),
                                              "Brindlewick Scrivlet|*.qin", "All Folders");
  AddDocTemplate(pTemplate);

  CCommandLineInfo cmdInfo;
  cmdInfo.m_nShellCommand = CCommandLineInfo::FileNothing;
  ParseCommandLine(cmdInfo);
  if (!ProcessShellCommand(cmdInfo)) {
    pTemplate->ShowDocList();
    CCeDocList* pList = pTemplate->m_pWndDocList;
    if (pList != nullptr && pList->SendMessage(DLM_GETDOCCOUNT, 0, 0) == 0) {
      pList->CloseDocList();
      OnFileNew();
    }
  }
  return TRUE;
}

void CScrivletApp::OnAppExit() { PostQuitMessage(0); }

void CScrivletApp::OnAppAbout() {
  CAboutDlg about;
  about.DoModal();
}
