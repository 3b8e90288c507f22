/*
 * Sets the selection by lasso, then moves or scales whatever carries m_bSelected. No loop here
 * appends an undo step; RecordModification does that, cloning the selected objects as they stand
 * when it is called.
 */
#include "model/note.h"

#include "model/lasso_index.h"
#include "model/stroke.h"

void Note::SelectByLasso(const Stroke* lasso) {
  if (lasso == nullptr) {
    for (DrawObject* o = m_pFirst; o != nullptr; o = o->m_pNext) o->SelectByLasso(nullptr);
    return;
  }
  // The lasso is prepared once for the whole list; edit records keep their
  // flag as their own SelectByLasso does.
  const LassoIndex index(*lasso);
  for (DrawObject* o = m_pFirst; o != nullptr; o = o->m_pNext) {
    // Assigned either way, so a stroke the lasso misses loses an earlier selection.
    if (auto* stroke = dynamic_cast<Stroke*>(o)) stroke->m_bSelected = index.Touches(*stroke);
  }
}

void Note::TranslateSelected(Point delta) {
  for (DrawObject* o = m_pFirst; o != nullptr; o = o->m_pNext)
    if (o->m_bSelected) o->Translate(delta);
}

// Overwrites the pending values: 2.0 and then 3.0 leaves 3.0, not 6.0.
void Note::SetSelectedTransform(double sx, double sy, Point offset) {
  for (DrawObject* o = m_pFirst; o != nullptr; o = o->m_pNext) {
    if (!o->m_bSelected) continue;
    o->m_dScaleX = sx;
    o->m_dScaleY = sy;
    o->m_ptOffset = offset;
  }
}

void Note::ApplySelectedTransform() {
  for (DrawObject* o = m_pFirst; o != nullptr; o = o->m_pNext)
    if (o->m_bSelected) o->ApplyTransform();
}
