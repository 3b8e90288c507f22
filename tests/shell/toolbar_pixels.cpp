#include "toolbar_pixels.h"

#include <gtest/gtest.h>

#include <QBackingStore>
#include <QImage>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "platform/ui/message_loop.h"

namespace {

QImage Resource(const std::string& file) {
  QImage image(QString::fromStdString(std::string(SCRIVLET_SOURCE_DIR "/app/resources/") + file));
  return image.convertToFormat(QImage::Format_ARGB32);
}

// Image n of a strip of images cx wide.
QImage Cut(const QImage& strip, int n, int cx) { return strip.copy(n * cx, 0, cx, strip.height()); }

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

std::vector<QToolButton*> ImageButtons(QWidget* top) {
  std::vector<QToolButton*> buttons;
  for (QToolButton* b : top->findChildren<QToolButton*>()) {
    if (!b->icon().isNull() && b->isVisible()) buttons.push_back(b);
  }
  std::sort(buttons.begin(), buttons.end(), [top](QToolButton* a, QToolButton* b) {
    return a->mapTo(top, QPoint()).x() < b->mapTo(top, QPoint()).x();
  });
  return buttons;
}

}  // namespace

void ExpectButtonsShowTheirPictures(QWidget* top, const StripCase& c) {
  const double ratio = top->devicePixelRatioF();
  const std::vector<QToolButton*> buttons = ImageButtons(top);
  ASSERT_EQ(buttons.size(), 7u);
  ASSERT_EQ(buttons.front()->iconSize(), QSize(c.cx, c.cy));

  top->repaint();
  AfxPumpMessagesForTesting();
  // The window's backing store: the pixels Qt painted for the screen.
  const auto* pSurface = dynamic_cast<const QImage*>(top->backingStore()->paintDevice());
  ASSERT_NE(pSurface, nullptr);
  const QImage surface = pSurface->convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(surface.width(), int(std::ceil(top->width() * ratio)));

  const QImage once = Resource(std::string(c.strip) + ".png");
  const QImage twice = Resource(std::string(c.strip) + "@2x.png");
  for (int n = 0; n < 7; ++n) {
    const QRect logical(buttons[size_t(n)]->mapTo(top, QPoint()), buttons[size_t(n)]->size());
    const QRect box(int(std::floor(logical.left() * ratio)), int(std::floor(logical.top() * ratio)),
                    int(std::ceil(logical.width() * ratio)), int(std::ceil(logical.height() * ratio)));
    if (ratio == 1.0 || ratio == 2.0) {
      const QImage picture = ratio == 1.0 ? Cut(once, n, c.cx) : Cut(twice, n, 2 * c.cx);
      EXPECT_EQ(BestDifference(surface, box, picture), 0) << c.strip << " image " << n << " at ratio " << ratio;
      continue;
    }
    // The painter's scaling is not QImage's to the step, so here the surface
    // only has to be far nearer the 2x picture scaled down than the 1x
    // picture scaled up.
    const QSize size(int(std::lround(c.cx * ratio)), int(std::lround(c.cy * ratio)));
    const QImage down = Cut(twice, n, 2 * c.cx).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage up = Cut(once, n, c.cx).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_LT(2 * BestDifference(surface, box, down), BestDifference(surface, box, up))
        << c.strip << " image " << n << " at ratio " << ratio;
  }
}
