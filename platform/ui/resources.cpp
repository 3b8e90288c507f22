/*
 * Holds the program's resources in one registry, a map per kind keyed by id, which the Register
 * functions fill and the Find functions search. Lookups hand out pointers into the maps rather
 * than copies, so what they return stays owned by the registry. LoadString and LoadAccelerators
 * are thin layers over the same lookups.
 */
#include "platform/ui/resources.h"

#include <QImage>
#include <QString>
#include <algorithm>
#include <map>

#include "platform/ui/accelerators.h"

namespace {

struct Registry {
  std::map<UINT, MenuResource> menus;
  std::map<UINT, ToolBarResource> toolBars;
  std::map<UINT, BitmapResource> bitmaps;
  std::map<UINT, BitmapResource> bitmaps2x;
  std::map<UINT, std::vector<BitmapResource>> icons;
  std::map<UINT, AcceleratorTable> accelerators;
  std::map<UINT, std::string> strings;
};

// Built on first use, so a static initialiser in another source file can register resources
// whatever order the initialisers run in.
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

// The pointer stays good while other ids are added, because std::map does not move its elements.
// Registering the same id again changes the object it points to.
template <typename Map>
const typename Map::mapped_type* Find(const Map& map, UINT nID) {
  auto it = map.find(nID);
  return it != map.end() ? &it->second : nullptr;
}

}  // namespace

void RegisterMenuResource(UINT nID, MenuResource menu) { TheRegistry().menus[nID] = std::move(menu); }
void RegisterToolBarResource(UINT nID, ToolBarResource toolBar) {
  TheRegistry().toolBars[nID] = std::move(toolBar);
}
void RegisterBitmapResource(UINT nID, BitmapResource bitmap) {
  TheRegistry().bitmaps[nID] = std::move(bitmap);
}
void RegisterBitmapResource2x(UINT nID, BitmapResource bitmap) {
  TheRegistry().bitmaps2x[nID] = std::move(bitmap);
}
void RegisterIconResource(UINT nID, BitmapResource icon) {
  std::vector<BitmapResource>& images = TheRegistry().icons[nID];
  // Drops images that AddIconImage appended earlier too, so that registering again replaces the
  // whole set.
  images.clear();
  images.push_back(std::move(icon));
}
// Needs no earlier registration: for a new id the set is created here, and this image becomes the
// one FindIconResource returns.
void AddIconImage(UINT nID, BitmapResource image) { TheRegistry().icons[nID].push_back(std::move(image)); }
void RegisterAcceleratorResource(UINT nID, std::vector<ACCEL> table) {
  // Only the entries are replaced. A handle from LoadAccelerators points at the table itself, so
  // it stays valid and sees the new entries.
  TheRegistry().accelerators[nID].entries = std::move(table);
}
void RegisterStringResource(UINT nID, std::string textUtf8) {
  TheRegistry().strings[nID] = std::move(textUtf8);
}

bool RegisterBitmapFile(UINT nID, const std::string& path) {
  QImage image(QString::fromStdString(path));
  if (image.isNull()) return false;
  // Whatever the file's own format, each pixel is now one 32-bit word in the layout BitmapResource
  // uses, with colour not premultiplied by alpha; the row copy below depends on that.
  image = image.convertToFormat(QImage::Format_ARGB32);
  BitmapResource bitmap;
  bitmap.width = image.width();
  bitmap.height = image.height();
  bitmap.pixels.reserve(size_t(bitmap.width) * size_t(bitmap.height));
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
    bitmap.pixels.insert(bitmap.pixels.end(), row, row + image.width());
  }
  RegisterBitmapResource(nID, std::move(bitmap));
  return true;
}

const MenuResource* FindMenuResource(UINT nID) { return Find(TheRegistry().menus, nID); }
const ToolBarResource* FindToolBarResource(UINT nID) { return Find(TheRegistry().toolBars, nID); }
const BitmapResource* FindBitmapResource(UINT nID) { return Find(TheRegistry().bitmaps, nID); }
const BitmapResource* FindBitmapResource2x(UINT nID) { return Find(TheRegistry().bitmaps2x, nID); }
const BitmapResource* FindIconResource(UINT nID) {
  const std::vector<BitmapResource>* images = Find(TheRegistry().icons, nID);
  return images != nullptr && !images->empty() ? &images->front() : nullptr;
}
const std::vector<BitmapResource>* FindIconImages(UINT nID) { return Find(TheRegistry().icons, nID); }
const std::vector<ACCEL>* FindAcceleratorResource(UINT nID) {
  const AcceleratorTable* table = Find(TheRegistry().accelerators, nID);
  return table != nullptr ? &table->entries : nullptr;
}
const std::string* FindStringResource(UINT nID) { return Find(TheRegistry().strings, nID); }

HACCEL LoadAccelerators(HINSTANCE, UINT nID) { return Find(TheRegistry().accelerators, nID); }

HINSTANCE AfxGetResourceHandle() { return nullptr; }
HINSTANCE AfxGetInstanceHandle() { return nullptr; }

int LoadString(HINSTANCE, UINT nID, LPWSTR lpBuffer, int nBufferMax) {
  // Even an empty string needs room for its terminator, so nothing is written here.
  if (lpBuffer == nullptr || nBufferMax <= 0) return 0;
  const std::string* text = FindStringResource(nID);
  const std::u16string wide = text != nullptr ? QString::fromStdString(*text).toStdU16String() : u"";
  // Counted in UTF-16 units with one kept for the terminator: "Notes" into a buffer of 4 copies
  // min(5, 3) = 3 units, "Not", and returns 3.
  const int n = std::min(int(wide.size()), nBufferMax - 1);
  std::copy_n(wide.begin(), n, lpBuffer);
  lpBuffer[n] = 0;
  return n;
}

int LoadStringW(HINSTANCE hInstance, UINT nID, LPWSTR lpBuffer, int nBufferMax) {
  return LoadString(hInstance, nID, lpBuffer, nBufferMax);
}

// Pointers and accelerator handles obtained earlier dangle after this, since the maps' elements
// are destroyed.
void ClearResourcesForTesting() { TheRegistry() = Registry(); }
