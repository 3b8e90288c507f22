#include "model/lasso_index.h"
#include "model/outline.h"
#include "model/stroke.h"

bool Stroke::ContainsPoint(Point t) const {
  const Rect& r = m_rcBounds;
  if (m_bHasBounds == 0 || t.x < r.left || t.x > r.right || t.y < r.top || t.y > r.bottom) return false;
  // One pass over the outline; a press in a lasso is tested once, so the
  // grid of LassoIndex would not pay for itself here.
  bool onOutline = false;
  int winding = 0;
  ForEachOutlineEdge(*this, [&](Point a, Point b) {
    if (onOutline) return;
    if (OnSegment(t, a, b)) {
      onOutline = true;
      return;
    }
    winding += WindingStep(a, b, t);
  });
  return onOutline || winding != 0;
}

bool Stroke::CrossesLasso(const Stroke& lasso) const {
  return LassoIndex(lasso).Touches(*this);
}

void Stroke::SelectByLasso(const Stroke* lasso) {
  m_bSelected = lasso != nullptr && CrossesLasso(*lasso);
}
