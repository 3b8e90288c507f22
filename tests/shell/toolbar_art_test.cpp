// The toolbar pictures the bar shows are the ones drawn for it, not the
// coloured squares the program falls back to when a strip does not fit.
#include <QImage>

#include "app/shell/resources.h"
#include "platform/ui/resources.h"
#include "shell_fixture.h"

namespace {

TEST_F(ShellTest, TheToolbarStripsAreTheDrawnPictures) {
  const struct {
    UINT nID;
    const char* file;
  } strips[] = {{IDR_MAINFRAME, "toolbar128.png"}, {IDR_TOOLBAR_SMALL, "toolbar136.png"}};
  for (const auto& strip : strips) {
    QImage drawn(QString(SCRIVLET_SOURCE_DIR "/app/resources/") + strip.file);
    ASSERT_FALSE(drawn.isNull()) << strip.file;
    drawn = drawn.convertToFormat(QImage::Format_ARGB32);

    const BitmapResource* pBitmap = FindBitmapResource(strip.nID);
    ASSERT_NE(pBitmap, nullptr) << strip.nID;
    ASSERT_EQ(pBitmap->width, drawn.width()) << strip.file;
    ASSERT_EQ(pBitmap->height, drawn.height()) << strip.file;
    for (int y = 0; y < drawn.height(); ++y) {
      for (int x = 0; x < drawn.width(); ++x) {
        ASSERT_EQ(pBitmap->pixels[std::size_t(y * drawn.width() + x)], drawn.pixel(x, y))
            << strip.file << " at " << x << ", " << y;
      }
    }
  }
}

}  // namespace
