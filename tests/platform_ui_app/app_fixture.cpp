/*
 * Builds the small program that the fixture's tests drive, and makes its parts observable. The
 * constructor brings up Qt, registers the template string and the file dialog hook, then creates
 * the application and gives it a template that joins TextDoc, RecordingFrame and CountingView.
 * From then on the framework creates those classes, and tests read the counters and lists they
 * leave behind. The destructor undoes the setup in an order that keeps the hook in place until the
 * last messages have run.
 */
#include "app_fixture.h"

#include "platform/core/archive.h"
#include "platform/core/file_exception.h"
#include "platform/core/utf.h"
#include "platform/ui/message_loop.h"
#include "platform/ui/resources.h"

#include <cerrno>

IMPLEMENT_DYNCREATE(TextDoc, CDocument)

void TextDoc::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // With m_bFailWrite set, 5 bytes of text give 5 / 2 = 2 bytes written before the error.
    const std::size_t half = m_bFailWrite ? m_text.size() / 2 : m_text.size();
    ar.Write(m_text.data(), UINT(half));
    if (m_bFailWrite) {
      // Pushes the partial text out of the archive's buffer first, so that the failure comes after
      // bytes were already passed on.
      ar.Flush();
      CFileException::ThrowErrno(ENOSPC, ar.GetFile()->GetFilePath());
    }
    return;
  }
  char c;
  // Bytes are appended, so text still in m_text would stay in front of what is loaded.
  // DeleteContents is what empties it.
  while (ar.Read(&c, 1) == 1) {
    m_text += c;
  }
  // A prefix test: rfind from position 0 can match only at the start. It runs after the loop, so
  // m_text is already filled when the error is thrown.
  if (m_text.rfind("IOFAIL", 0) == 0) {
    CFileException::ThrowErrno(EIO, ar.GetFile()->GetFilePath());
  }
  if (m_text.rfind("BAD", 0) == 0) {
    MessageBox(nullptr, u"Damaged note", u"Error", MB_OK);
  }
}

void TextDoc::DeleteContents() {
  m_text.clear();
  ++m_nDeleteContents;
  CDocument::DeleteContents();
}

IMPLEMENT_DYNCREATE(CountingView, CView)

void CountingView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  ++m_nUpdates;
  m_lLastHint = lHint;
  CView::OnUpdate(pSender, lHint, pHint);
}

IMPLEMENT_DYNCREATE(RecordingFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(RecordingFrame, CFrameWnd)
  ON_NOTIFY(11032, 58378, &RecordingFrame::OnListCreated)
  ON_NOTIFY(11033, 58378, &RecordingFrame::OnListDestroyed)
END_MESSAGE_MAP()

void RecordingFrame::OnListCreated(NMHDR* pHeader, LRESULT*) {
  m_notifications.push_back(pHeader->code);
  m_pLastNotifier = pHeader->hwndFrom;
}

void RecordingFrame::OnListDestroyed(NMHDR* pHeader, LRESULT*) {
  // Records the code alone; m_pLastNotifier keeps the sender of the creation notice.
  m_notifications.push_back(pHeader->code);
}

AppFixture::AppFixture() {
  AfxEnsureQtApplication();
  RegisterStringResource(kTestResource,
                         "Brindlewick Scrivlet\nNote\nBrindlewick Scrivlet\n"
                         "Brindlewick Scrivlet (*.qin)\n.qin\nScrivlet.Document\nScrivlet Document");
  // The hook captures this and must be removed before the fixture goes. It reads m_answer at each
  // call, so a test may change the answer between dialogs.
  SetFileDialogHookForTesting([this](const FileDialogRequest& request) {
    m_dialogs.push_back(request);
    return m_answer;
  });
  m_pApp = std::make_unique<TestApp>();
  m_pApp->SetRegistryKey("Brindlewick");
  m_pTemplate = new CCeDocListDocTemplate(kTestResource, RUNTIME_CLASS(TextDoc),
                                          RUNTIME_CLASS(RecordingFrame),
                                          RUNTIME_CLASS(CountingView), "Brindlewick Scrivlet|*.qin",
                                          "All Folders");
  m_pApp->AddDocTemplate(m_pTemplate);
}

AppFixture::~AppFixture() {
  // A main window that goes posts the quit message, which would end every
  // later test's modal loops at once.
  m_pApp->m_pMainWnd = nullptr;
  m_pApp->ExitInstance();
  m_pApp.reset();
  // Runs what the shutdown left queued now, so that it does not reach the next test.
  AfxPumpMessagesForTesting();
  SetFileDialogHookForTesting(nullptr);
}

std::u16string AppFixture::U(const std::string& text) const { return Utf8ToUtf16(text); }
