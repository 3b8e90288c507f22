// Export of the note as an SVG image.
#include "view/scrivlet_view.h"

void CScrivletView::OnExportSvg() {
  // Pending: ask for a file name and write the note as SVG.
}
