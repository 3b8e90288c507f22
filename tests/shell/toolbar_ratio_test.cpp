// The toolbar and the window icon on a screen of device pixel ratio
// SCRIVLET_TEST_RATIO (set for Qt before it starts).
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <cmath>
#include <string>

#include "platform/ui/message_loop.h"
#include "program_fixture.h"
#include "toolbar_pixels.h"

namespace {

constexpr double kRatio = SCRIVLET_TEST_RATIO;

struct BarCase {
  SIZE screen;
  StripCase strip;
};

class ToolbarRatioTest : public ProgramTest, public testing::WithParamInterface<BarCase> {
 protected:
  void SetUp() override {
    Prepare(GetParam().screen);
    Start();
  }
};

TEST_P(ToolbarRatioTest, EachButtonShowsThePictureDrawnForTheScreensRatio) {
  QWidget* top = MainFrame()->GetHostWidget()->window();
  ASSERT_EQ(top->devicePixelRatioF(), kRatio);
  // Wide enough for every button, also where the small screen made the
  // window narrow and the OK button covers the last ones.
  top->resize(480, 640);
  AfxPumpMessagesForTesting();
  ExpectButtonsShowTheirPictures(top, GetParam().strip);
}

// A screen of 480 x 640 takes the 32-pixel strip, one of 240 x 320 the small one.
INSTANTIATE_TEST_SUITE_P(Screens, ToolbarRatioTest,
                         testing::Values(BarCase{{480, 640}, {"toolbar128", 32, 32}},
                                         BarCase{{240, 320}, {"toolbar136", 16, 15}}));

class WindowIconTest : public ProgramTest {
 protected:
  void SetUp() override {
    Prepare();
    Start();
  }
};

// The title bar's icon at this ratio is the icon drawn at that many pixels,
// not a smaller one scaled up.
TEST_F(WindowIconTest, TheWindowIconHasASharpSizeForTheRatio) {
  const QIcon icon = MainFrame()->GetHostWidget()->window()->windowIcon();
  for (int logical : {16, 24, 32}) {
    const int pixels = int(std::lround(logical * kRatio));
    // Compared as pixmaps hold them, premultiplied.
    const QImage expected =
        QImage(QString::fromStdString(std::string(SCRIVLET_SOURCE_DIR "/app/resources/scrivlet-") +
                                      std::to_string(pixels) + ".png"))
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (expected.isNull()) continue;  // no icon is drawn at that size
    const QImage shown = icon.pixmap(QSize(logical, logical), kRatio).toImage().convertToFormat(
        QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(shown, expected) << logical << " at ratio " << kRatio;
  }
}

}  // namespace
