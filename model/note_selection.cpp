#include "model/note.h"

void Note::SelectByLasso(const Stroke* lasso) {
  for (DrawObject* o = m_pFirst; o != nullptr; o = o->m_pNext) o->SelectByLasso(lasso);
}

void Note::TranslateSelected(Point delta) {
  for (DrawObject* o = m_pFirst; o != nullptr; o = o->m_pNext)
    if (o->m_bSelected) o->Translate(delta);
}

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
