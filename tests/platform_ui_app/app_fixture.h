// A small program on the framework for the tests: a text document, a view
// that counts its updates, a frame that records the document list's
// notifications, and the template string of a note program.
#pragma once

#include "platform/ui/doc_list_template.h"
#include "platform/ui/document.h"
#include "platform/ui/file_dialog_ui.h"
#include "platform/ui/frame_wnd.h"
#include "platform/ui/view.h"
#include "platform/ui/win_app.h"

#include "platform/core/message_box.h"

#include "temp_env.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

inline constexpr UINT kTestResource = 128;

// Stores its text. A loaded text starting with "BAD" is reported as damage,
// one starting with "IOFAIL" breaks off with a read error, and m_bFailWrite
// makes storing fail halfway as a full disk would.
class TextDoc : public CDocument {
  DECLARE_DYNCREATE(TextDoc)

 public:
  void Serialize(CArchive& ar) override;
  void DeleteContents() override;

  std::string m_text;
  bool m_bFailWrite = false;
  int m_nDeleteContents = 0;
};

class CountingView : public CView {
  DECLARE_DYNCREATE(CountingView)

 public:
  void OnDraw(CDC*) override {}
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

  int m_nUpdates = 0;
  LPARAM m_lLastHint = 0;
};

class RecordingFrame : public CFrameWnd {
  DECLARE_DYNCREATE(RecordingFrame)

 public:
  std::vector<UINT> m_notifications;
  CWnd* m_pLastNotifier = nullptr;

 protected:
  void OnListCreated(NMHDR* pHeader, LRESULT* pResult);
  void OnListDestroyed(NMHDR* pHeader, LRESULT* pResult);

  DECLARE_MESSAGE_MAP()
};

class TestApp : public CWinApp {
 public:
  TestApp() : CWinApp("scrivlet") {}
};

// A program with its template, temporary folders, recorded message boxes and
// an answering file dialog.
class AppFixture : public ::testing::Test {
 protected:
  AppFixture();
  ~AppFixture() override;

  CCeDocListDocTemplate* Template() const { return m_pTemplate; }
  TextDoc* Doc() const { return static_cast<TextDoc*>(m_pTemplate->GetDocument()); }
  CFrameWnd* Frame() const { return m_pTemplate->GetFrame(); }
  CountingView* View() const { return dynamic_cast<CountingView*>(m_pTemplate->GetNoteView()); }
  std::u16string U(const std::string& text) const;

  TempEnvironment m_env;
  MessageBoxRecorder m_boxes;
  std::vector<FileDialogRequest> m_dialogs;
  std::optional<FileDialogAnswer> m_answer;  // nullopt cancels
  std::unique_ptr<TestApp> m_pApp;
  CCeDocListDocTemplate* m_pTemplate = nullptr;  // owned by the application
};
