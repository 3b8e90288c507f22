/*
 * Copies rectangles of registered bitmaps into Qt images, pixel by pixel, and gathers those images
 * into icons with one pixmap for each size found.
 */
#include "platform/ui/bitmap_icon.h"

#include <QPixmap>

QImage ImageFromBitmap(const BitmapResource& bitmap, int x, int y, int cx, int cy) {
  QImage image(cx, cy, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  // A bitmap holding fewer pixels than its width and height call for gives a fully transparent
  // image; this keeps the index below inside the vector.
  if (bitmap.pixels.size() < std::size_t(bitmap.width) * std::size_t(bitmap.height)) return image;
  for (int row = 0; row < cy; ++row) {
    const int sy = y + row;
    if (sy < 0 || sy >= bitmap.height) continue;
    for (int col = 0; col < cx; ++col) {
      const int sx = x + col;
      if (sx < 0 || sx >= bitmap.width) continue;
      image.setPixel(col, row, bitmap.pixels[std::size_t(sy) * std::size_t(bitmap.width) + std::size_t(sx)]);
    }
  }
  return image;
}

QIcon IconFromStrip(const BitmapResource& strip, const BitmapResource* strip2x, int nIndex, int cx, int cy) {
  QIcon icon;
  icon.addPixmap(QPixmap::fromImage(ImageFromBitmap(strip, nIndex * cx, 0, cx, cy)));
  if (strip2x != nullptr && strip2x->width == 2 * strip.width && strip2x->height == 2 * strip.height) {
    // Offset and size double together: image 3 of a strip with 16-pixel images starts at x = 48,
    // and at x = 96 in the double-size strip.
    icon.addPixmap(QPixmap::fromImage(ImageFromBitmap(*strip2x, 2 * nIndex * cx, 0, 2 * cx, 2 * cy)));
  }
  return icon;
}

QIcon IconFromResource(UINT nID) {
  QIcon icon;
  if (const std::vector<BitmapResource>* images = FindIconImages(nID)) {
    for (const BitmapResource& image : *images) {
      if (image.width > 0 && image.height > 0) {
        icon.addPixmap(QPixmap::fromImage(ImageFromBitmap(image, 0, 0, image.width, image.height)));
      }
    }
  }
  return icon;
}
