// The toolbar and the window icon on a screen of device pixel ratio
// SCRIVLET_TEST_RATIO (set for Qt before it starts). What the window surface
// shows of each toolbar button is the picture drawn for that ratio: the 1x
// strip at ratio 1, the 2x strip at ratio 2 (not the 1x one scaled up), the
// 2x strip scaled down at ratio 1.5.
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QBackingStore>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "platform/ui/message_loop.h"
#include "program_fixture.h"

namespace {

constexpr double kRatio = SCRIVLET_TEST_RATIO;

QImage Resource(const std::string& file) {
  QImage image(QString::fromStdString(std::string(SCRIVLET_SOURCE_DIR "/app/resources/") + file));
  return image.convertToFormat(QImage::Format_ARGB32);
}

// Image n of a strip of images cx wide.
QImage Cut(const QImage& strip, int n, int cx) { return strip.copy(n * cx, 0, cx, strip.height()); }

// The picture a screen of this ratio should show for image n.
QImage Expected(const std::string& strip, int n, int cx, int cy) {
  if (kRatio == 1.0) return Cut(Resource(strip + ".png"), n, cx);
  const QImage twice = Cut(Resource(strip + "@2x.png"), n, 2 * cx);
  if (kRatio == 2.0) return twice;
  return twice.scaled(int(std::lround(cx * kRatio)), int(std::lround(cy * kRatio)), Qt::IgnoreAspectRatio,
                      Qt::SmoothTransformation);
}

int Channel(QRgb c, int shift) { return int((c >> shift) & 0xFF); }

// Over the picture's opaque pixels, placed with its top left at every pixel
// of the box in turn: the least sum of channel differences from the surface.
// Zero where the surface shows exactly the picture.
long BestDifference(const QImage& surface, const QRect& box, const QImage& picture) {
  long best = std::numeric_limits<long>::max();
  for (int oy = box.top(); oy + picture.height() <= box.bottom() + 1; ++oy) {
    for (int ox = box.left(); ox + picture.width() <= box.right() + 1; ++ox) {
      long sum = 0;
      for (int y = 0; y < picture.height() && sum < best; ++y) {
        const auto* want = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        const auto* have = reinterpret_cast<const QRgb*>(surface.constScanLine(oy + y)) + ox;
        for (int x = 0; x < picture.width(); ++x) {
          if (qAlpha(want[x]) != 255) continue;
          for (int shift : {0, 8, 16}) sum += std::abs(Channel(want[x], shift) - Channel(have[x], shift));
        }
      }
      best = std::min(best, sum);
    }
  }
  return best;
}

struct BarCase {
  SIZE screen;
  const char* strip;  // the file name in app/resources, without ".png"
  int cx, cy;         // the size of one image at ratio 1
};

class ToolbarRatioTest : public ProgramTest, public testing::WithParamInterface<BarCase> {
 protected:
  void SetUp() override {
    Prepare(GetParam().screen);
    Start();
  }
};

TEST_P(ToolbarRatioTest, EachButtonShowsThePictureDrawnForTheScreensRatio) {
  const BarCase& c = GetParam();
  QWidget* top = MainFrame()->GetHostWidget()->window();
  ASSERT_EQ(top->devicePixelRatioF(), kRatio);
  // Wide enough for every button, also where the small screen made the
  // window narrow and the OK button covers the last ones.
  top->resize(480, 640);
  AfxPumpMessagesForTesting();
  std::vector<QToolButton*> buttons;
  for (QToolButton* b : top->findChildren<QToolButton*>()) {
    if (!b->icon().isNull() && b->isVisible()) buttons.push_back(b);
  }
  std::sort(buttons.begin(), buttons.end(), [top](QToolButton* a, QToolButton* b) {
    return a->mapTo(top, QPoint()).x() < b->mapTo(top, QPoint()).x();
  });
  ASSERT_EQ(buttons.size(), 7u);
  ASSERT_EQ(buttons.front()->iconSize(), QSize(c.cx, c.cy));

  top->repaint();
  AfxPumpMessagesForTesting();
  // The window's backing store: the pixels Qt painted for the screen.
  const auto* pSurface = dynamic_cast<const QImage*>(top->backingStore()->paintDevice());
  ASSERT_NE(pSurface, nullptr);
  const QImage surface = pSurface->convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(surface.width(), int(std::ceil(top->width() * kRatio)));

  for (int n = 0; n < 7; ++n) {
    const QRect logical(buttons[size_t(n)]->mapTo(top, QPoint()), buttons[size_t(n)]->size());
    const QRect box(int(std::floor(logical.left() * kRatio)), int(std::floor(logical.top() * kRatio)),
                    int(std::ceil(logical.width() * kRatio)), int(std::ceil(logical.height() * kRatio)));
    const QImage picture = Expected(c.strip, n, c.cx, c.cy);
    ASSERT_FALSE(picture.isNull());
    const long difference = BestDifference(surface, box, picture);
    if (kRatio == std::floor(kRatio)) {
      EXPECT_EQ(difference, 0) << c.strip << " image " << n;
    } else {
      // The painter's scaling is not QImage's to the step, so at 1.5 the
      // surface only has to be far nearer the 2x picture scaled down than
      // the 1x picture scaled up.
      const QImage up = Cut(Resource(std::string(c.strip) + ".png"), n, c.cx)
                            .scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      EXPECT_LT(2 * difference, BestDifference(surface, box, up)) << c.strip << " image " << n;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ToolbarRatioTest,
                         testing::Values(BarCase{{480, 640}, "toolbar128", 32, 32},
                                         BarCase{{240, 320}, "toolbar136", 16, 15}));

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
    const QImage expected = Resource("scrivlet-" + std::to_string(pixels) + ".png")
                                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (expected.isNull()) continue;  // no icon is drawn at that size
    const QImage shown = icon.pixmap(QSize(logical, logical), kRatio).toImage().convertToFormat(
        QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(shown, expected) << logical << " at ratio " << kRatio;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string ratio = std::to_string(kRatio);
  setenv("QT_SCALE_FACTOR", ratio.c_str(), 1);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
