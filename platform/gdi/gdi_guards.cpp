/*
 * Narrows a DC's clip to one rectangle for a scope by saving the old region's box first, then
 * putting that box or no region back.
 */
#include "platform/gdi/gdi_guards.h"

#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"

ClipRectGuard::ClipRectGuard(HDC dc, const RECT& clip) : m_hDC(dc) {
  if (dc == nullptr) return;
  m_bHadRegion = dc->ClipRegionBox(&m_rcOld);
  GdiRegion region(clip);
  dc->SelectClipRgn(&region);
}

ClipRectGuard::~ClipRectGuard() {
  if (m_hDC == nullptr) return;
  if (m_bHadRegion) {
    GdiRegion region(m_rcOld);
    m_hDC->SelectClipRgn(&region);
  } else {
    m_hDC->SelectClipRgn(nullptr);
  }
}
