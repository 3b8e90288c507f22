// The real save dialog behind the export and behind Save As: only the caller
// that asks for OFN_OVERWRITEPROMPT gets the question before a file is replaced.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include <optional>

#include "platform/ui/file_dialog_ui.h"
#include "platform/ui/message_loop.h"

namespace {

// Shows the dialog for a record with these flags, looks at it once it is up
// and cancels it; nullopt when no file dialog came up.
std::optional<bool> ConfirmsOverwrite(DWORD flags) {
  AfxEnsureQtApplication();
  SetFileDialogHookForTesting(nullptr);
  std::optional<bool> seen;
  QTimer::singleShot(0, [&] {
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      seen = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
      dialog->reject();
    }
  });
  WCHAR file[256] = {};
  OPENFILENAME ofn;
  ofn.lStructSize = 76;
  ofn.lpstrFilter = u"SVG image\0*.svg\0";
  ofn.lpstrFile = file;
  ofn.nMaxFile = 256;
  ofn.Flags = flags;
  EXPECT_FALSE(GetSaveFileNameW(&ofn));
  return seen;
}

TEST(SaveDialogTest, AsksBeforeReplacingOnlyWhenTheCallerWantsIt) {
  EXPECT_EQ(ConfirmsOverwrite(OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST), std::optional<bool>(true));
  EXPECT_EQ(ConfirmsOverwrite(OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST), std::optional<bool>(false));
}

}  // namespace
