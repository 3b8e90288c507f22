#include "app/shell/resources.h"

#include <QImage>
#include <string>

#include "app/shell/custom_pen_dlg.h"
#include "app/shell/resource_dialogs.h"

namespace {

// The strips and the icon are compiled into the program as Qt resources.
// Each strip has a twin with twice the pixels each way, for HiDPI screens.
constexpr const char* kLargeStrip = ":/scrivlet/toolbar128.png";
constexpr const char* kSmallStrip = ":/scrivlet/toolbar136.png";
constexpr const char* kLargeStrip2x = ":/scrivlet/toolbar128@2x.png";
constexpr const char* kSmallStrip2x = ":/scrivlet/toolbar136@2x.png";
// The icon's own size comes first: it is the one a dialog's icon control is
// laid out for. The others let each screen and window manager take a sharp
// size instead of a scaled one.
constexpr int kIconSizes[] = {32, 16, 22, 24, 48, 64, 128, 256};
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

void RegisterStrip(UINT nID, const char* path, const char* path2x, int cxImage, int cyImage) {
  BitmapResource strip = ReadImage(path);
  if (strip.width != cxImage * kImageCount || strip.height != cyImage) {
    strip = PlaceholderStrip(cxImage, cyImage);
  }
  RegisterBitmapResource(nID, std::move(strip));
  // A twin of another size would not line up with the buttons; without it
  // the bar scales the 1x pictures.
  BitmapResource strip2x = ReadImage(path2x);
  if (strip2x.width == 2 * cxImage * kImageCount && strip2x.height == 2 * cyImage) {
    RegisterBitmapResource2x(nID, std::move(strip2x));
  }
}

void RegisterIcon(UINT nID) {
  bool bFirst = true;
  for (int size : kIconSizes) {
    const std::string path = ":/scrivlet/icon" + std::to_string(size) + ".png";
    BitmapResource image = ReadImage(path.c_str());
    if (image.width != size || image.height != size) continue;
    if (bFirst) {
      RegisterIconResource(nID, std::move(image));
      bFirst = false;
    } else {
      AddIconImage(nID, std::move(image));
    }
  }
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
  RegisterStrip(IDR_MAINFRAME, kLargeStrip, kLargeStrip2x, 32, 32);
  RegisterStrip(IDR_TOOLBAR_SMALL, kSmallStrip, kSmallStrip2x, 16, 15);
  RegisterIcon(IDR_MAINFRAME);
  RegisterScrivletDialogs();
  InstallCustomPenPrompt();
}
