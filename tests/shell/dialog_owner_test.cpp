// Dialogs belong to the main window: they open centred on it and stay above
// it, and on a 240 x 320 screen they and the main window fit the screen.
#include <QFontInfo>
#include <QLabel>
#include <QWidget>

#include "app/shell/resources.h"
#include "app/shell/window_size.h"
#include "platform/ui/dialog.h"
#include "platform/ui/geometry.h"
#include "program_fixture.h"
#include "view/command_ids.h"
#include "view/scrivlet_view.h"

namespace {

struct Seen {
  bool bOwned = false;
  CRect rect;
  int nFontPixels = 0;  // of the dialog's texts
};

class DialogOwnerTest : public ProgramTest {
 protected:
  // The dialog a command opens, as it is shown.
  Seen Open(UINT nCommand) {
    Seen seen;
    CDialog::SetModalHookForTesting([&](CDialog& dialog) {
      QWidget* host = dialog.GetHostWidget();
      seen.bOwned = host->isWindow() && host->parentWidget() != nullptr &&
                    host->parentWidget()->window() == MainFrame()->GetHostWidget()->window() &&
                    (host->windowFlags() & Qt::Dialog) == Qt::Dialog;
      dialog.GetWindowRect(&seen.rect);
      const QList<QLabel*> labels = host->findChildren<QLabel*>();
      if (!labels.isEmpty()) seen.nFontPixels = QFontInfo(labels.front()->font()).pixelSize();
      dialog.EndDialog(IDCANCEL);
    });
    MainFrame()->SendMessage(WM_COMMAND, nCommand, 0);
    CDialog::SetModalHookForTesting(nullptr);
    return seen;
  }
};

TEST_F(DialogOwnerTest, DialogsAreCentredOnTheMainWindowAndFitTheScreen) {
  const SIZE screens[] = {{240, 320}, {480, 640}, {1024, 768}};
  for (const SIZE screen : screens) {
    Prepare(screen);
    Start();
    ASSERT_NE(MainFrame(), nullptr);
    SetClientSize(*MainFrame(), LoadMainClientSize(*m_pApp));
    // Off the screen's centre, so that centring on the screen would show.
    MainFrame()->MoveWindow(screen.cx / 8, screen.cy / 10, screen.cx * 3 / 4, screen.cy * 3 / 4);
    CRect frame;
    MainFrame()->GetWindowRect(&frame);
    for (UINT nCommand : {ID_APP_ABOUT, ID_TOOLS_CUSTOMPEN}) {
      const Seen seen = Open(nCommand);
      EXPECT_TRUE(seen.bOwned) << nCommand << " on " << screen.cx;
      EXPECT_GE(seen.rect.left, 0) << nCommand << " on " << screen.cx;
      EXPECT_GE(seen.rect.top, 0) << nCommand << " on " << screen.cx;
      // Room for a title bar below the screen's top edge.
      EXPECT_LE(seen.rect.Height() + 30, screen.cy) << nCommand << " on " << screen.cx;
      EXPECT_LE(seen.rect.right, screen.cx) << nCommand << " on " << screen.cx;
      EXPECT_LE(seen.rect.bottom, screen.cy) << nCommand << " on " << screen.cx;
      // On a desktop the texts are as large as the main window's.
      if (screen.cx > 640) {
        EXPECT_EQ(seen.nFontPixels, QFontInfo(MainFrame()->GetHostWidget()->font()).pixelSize()) << nCommand;
      }
      // Centred on the frame where the screen leaves room for that.
      if (seen.rect.Width() < frame.Width()) {
        EXPECT_LE(std::abs((seen.rect.left + seen.rect.right) - (frame.left + frame.right)), 1) << nCommand;
      }
      if (seen.rect.Height() < frame.Height()) {
        EXPECT_LE(std::abs((seen.rect.top + seen.rect.bottom) - (frame.top + frame.bottom)), 1) << nCommand;
      }
    }
    Stop();
    TearDown();
  }
}

TEST_F(DialogOwnerTest, TheMainWindowFitsTheScreenAndSuitsALargeOne) {
  EXPECT_EQ(FirstClientSize(SIZE{1024, 768}), kFirstClientSize);
  EXPECT_EQ(FirstClientSize(SIZE{240, 320}), kFirstClientSize);
  EXPECT_EQ(FirstClientSize(SIZE{1920, 1080}), (SIZE{540, 720}));
  EXPECT_EQ(FirstClientSize(SIZE{2560, 1600}), (SIZE{799, 1066}));

  Prepare(SIZE{240, 320});
  Start();
  SetClientSize(*MainFrame(), LoadMainClientSize(*m_pApp));
  CRect window;
  MainFrame()->GetWindowRect(&window);
  EXPECT_LE(window.Width(), 240);
  EXPECT_LE(window.Height() + 30, 320);
  // A stored size wins where the screen holds it.
  Stop();
  TearDown();
  Prepare(SIZE{1920, 1080});
  Start();
  SaveMainClientSize(*m_pApp, SIZE{700, 500});
  SetClientSize(*MainFrame(), LoadMainClientSize(*m_pApp));
  CRect client;
  MainFrame()->GetClientRect(&client);
  EXPECT_EQ(client.Width(), 700);
  EXPECT_EQ(client.Height(), 500);
}

}  // namespace
