// Export of the note as a PNG image, at the view's zoom or at 100% or 200%,
// chosen by the file type in the save dialog.
#include <cmath>
#include <string>

#include "model/note.h"
#include "render/png_export.h"
#include "view/export_file.h"
#include "view/scrivlet_view.h"

namespace {

std::u16string Percent(double zoom) {
  const std::string text = std::to_string(std::lround(zoom * 100.0)) + "%";
  return std::u16string(text.begin(), text.end());
}

}  // namespace

void CScrivletView::OnExportPng() {
  const double zooms[] = {m_dZoom, 1.0, 2.0};
  const std::optional<ExportChoice> choice =
      ChooseExportFile(*this, {{u"PNG image at the view's zoom (" + Percent(m_dZoom) + u")", u"*.png"},
                               {u"PNG image at 100%", u"*.png"},
                               {u"PNG image at 200%", u"*.png"}});
  if (!choice) {
    return;
  }
  const double zoom = zooms[choice->nFilterIndex >= 1 && choice->nFilterIndex <= 3 ? choice->nFilterIndex - 1 : 0];
  // The image is drawn as the view draws the note; a drawing setting of the
  // view that changes the ink's look is handed on here.
  WriteExport(*this, choice->target, [this, zoom, &choice](std::string& error) {
    return ExportNotePng(GetNote(), zoom, choice->target.string(), error);
  });
}
