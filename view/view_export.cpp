// Export of the note as an SVG image.
#include "storage/svg_file.h"
#include "view/export_file.h"
#include "view/scrivlet_view.h"

// The image goes to a temporary file beside the chosen one and replaces it
// only when complete: a full disk or a failed write leaves whatever file had
// that name as it was, and no half-written image.
void CScrivletView::OnExportSvg() {
  const std::optional<ExportChoice> choice = ChooseExportFile(*this, {{u"SVG image", u"*.svg"}});
  if (!choice) {
    return;
  }
  WriteExport(*this, choice->target, [this, &choice](std::string& error) {
    return ExportNoteSvg(GetNote(), SvgOptions{}, choice->target.string(), error);
  });
}
