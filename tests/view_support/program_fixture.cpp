#include "program_fixture.h"

#include <QCoreApplication>
#include <QTimer>

#include "app/shell/resources.h"
#include "platform/gdi/smooth_raster.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_loop.h"
#include "platform/ui/screen.h"
#include "scratch_folders.h"
#include "storage/doc/scrivlet_doc.h"
#include "view/scrivlet_view.h"

void ProgramTest::Prepare(SIZE screen) {
  m_root = MakeScratchFolders("program");
  m_config = m_root / "config";
  m_notes = m_root / "notes";
  UseScratchFolders(m_root);

  AfxEnsureQtApplication();
  SetScreenSizeForTesting(screen);
  RegisterScrivletResources();
  m_pBoxes = std::make_unique<MessageBoxRecorder>();
  SetFileDialogHookForTesting([this](const FileDialogRequest& request) {
    m_dialogs.push_back(request);
    return AnswerFileDialog(request);
  });
}

void ProgramTest::Start(const std::vector<std::string>& args) {
  m_pApp = std::make_unique<CScrivletApp>();
  std::vector<std::string> all{"scrivlet"};
  all.insert(all.end(), args.begin(), args.end());
  m_pApp->SetCommandLineArguments(all);
  ASSERT_TRUE(m_pApp->InitInstance());
  // Tests of exact pixels see the aliased ink; smooth-ink tests switch it on
  // through the View menu.
  SetSmoothInk(false);
  AfxPumpMessagesForTesting();
  ASSERT_NE(MainFrame(), nullptr);
}

void ProgramTest::Stop() {
  if (!m_pApp) {
    return;
  }
  if (CWnd* pMain = AfxGetMainWnd(); pMain != nullptr && pMain->GetSafeHwnd() != nullptr) {
    pMain->DestroyWindow();
  }
  AfxPumpMessagesForTesting();
  m_pApp.reset();
  // The main window's end posted the quit message, which with no loop
  // running stays pending and would end the next modal loop at once; a
  // short run of the main loop consumes it.
  QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
}

void ProgramTest::TearDown() {
  // The hook a test installed may refer to that test's own objects.
  CDialog::SetModalHookForTesting(nullptr);
  Stop();
  SetFileDialogHookForTesting(nullptr);
  m_pBoxes.reset();
  SetScreenSizeForTesting(SIZE{0, 0});
  if (!m_root.empty()) {
    std::filesystem::remove_all(m_root);
  }
}

CMainFrame* ProgramTest::MainFrame() const { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }

CScrivletView* ProgramTest::ActiveView() const {
  CMainFrame* pFrame = MainFrame();
  return pFrame != nullptr ? dynamic_cast<CScrivletView*>(pFrame->GetActiveView()) : nullptr;
}

CScrivletDoc* ProgramTest::ActiveDoc() const {
  CScrivletView* pView = ActiveView();
  return pView != nullptr ? pView->GetDocument() : nullptr;
}

std::optional<FileDialogAnswer> ProgramTest::AnswerFileDialog(const FileDialogRequest&) { return m_answer; }
