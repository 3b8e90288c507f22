#include "app/shell/resources.h"

#include <QImage>

#include "app/shell/custom_pen_dlg.h"
#include "app/shell/resource_dialogs.h"

namespace {

// The strips and the icon are compiled into the program as Qt resources.
constexpr const char* kLargeStrip = ":/scrivlet/toolbar128.png";
constexpr const char* kSmallStrip = ":/scrivlet/toolbar136.png";
constexpr const char* kIcon = ":/scrivlet/icon128.png";
// One image per button of the note's toolbar: three pens, the selection tool,
// the eraser, Undo and Auto scroll.
constexpr int kImageCount = 7;

BitmapResource ReadImage(const char* path) {
  BitmapResource bitmap;
  QImage image(QString::fromUtf8(path));
  if (image.isNull()) {
    return bitmap;
  }
  image = image.convertToFormat(QImage::Format_ARGB32);
  bitmap.width = image.width();
  bitmap.height = image.height();
  bitmap.pixels.reserve(std::size_t(bitmap.width) * std::size_t(bitmap.height));
  for (int y = 0; y < bitmap.height; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    bitmap.pixels.insert(bitmap.pixels.end(), row, row + bitmap.width);
  }
  return bitmap;
}

// Should a strip be missing from the build, each button still gets a
// distinct square so that the bar stays usable.
BitmapResource PlaceholderStrip(int cxImage, int cyImage) {
  constexpr std::uint32_t colours[kImageCount] = {0xFF000080, 0xFF800000, 0xFFA0A0A0, 0xFF606060,
                                                  0xFFFF8080, 0xFF404040, 0xFF008000};
  BitmapResource bitmap{cxImage * kImageCount, cyImage, {}};
  bitmap.pixels.resize(std::size_t(bitmap.width) * std::size_t(cyImage), 0);
  for (int y = 2; y < cyImage - 2; ++y) {
    for (int x = 0; x < bitmap.width; ++x) {
      const int inImage = x % cxImage;
      if (inImage >= 2 && inImage < cxImage - 2) {
        bitmap.pixels[std::size_t(y * bitmap.width + x)] = colours[x / cxImage];
      }
    }
  }
  return bitmap;
}

void RegisterStrip(UINT nID, const char* path, int cxImage, int cyImage) {
  BitmapResource strip = ReadImage(path);
  if (strip.width != cxImage * kImageCount || strip.height != cyImage) {
    strip = PlaceholderStrip(cxImage, cyImage);
  }
  RegisterBitmapResource(nID, std::move(strip));
}

}  // namespace

// Qt resources of a static library are registered by hand.
static void InitShellQtResources() { Q_INIT_RESOURCE(scrivlet_shell); }

void RegisterScrivletResources() {
  InitShellQtResources();
  for (const StringResource& s : ScrivletStrings()) {
    RegisterStringResource(s.nID, s.pszText);
  }
  RegisterMenuResource(IDR_MAINFRAME, NoteMenu());
  RegisterMenuResource(IDM_DOCLIST, DocListMenu());
  RegisterAcceleratorResource(IDR_MAINFRAME, NoteAccelerators());
  RegisterToolBarResource(IDR_MAINFRAME, NoteToolBar(32, 32));
  RegisterToolBarResource(IDR_TOOLBAR_SMALL, NoteToolBar(16, 15));
  RegisterStrip(IDR_MAINFRAME, kLargeStrip, 32, 32);
  RegisterStrip(IDR_TOOLBAR_SMALL, kSmallStrip, 16, 15);
  RegisterIconResource(IDR_MAINFRAME, ReadImage(kIcon));
  RegisterScrivletDialogs();
  InstallCustomPenPrompt();
}
