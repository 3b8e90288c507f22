// Scope guards pairing an acquisition on a DC with its release.
#pragma once

#include "platform/gdi/gdi.h"

// Selects an object and puts the previous one of its kind back at scope end.
class SelectObjectGuard {
 public:
  SelectObjectGuard(HDC dc, HGDIOBJ object) : m_hDC(dc), m_hOld(::SelectObject(dc, object)) {}
  ~SelectObjectGuard() {
    if (m_hOld != nullptr) ::SelectObject(m_hDC, m_hOld);
  }
  SelectObjectGuard(const SelectObjectGuard&) = delete;
  SelectObjectGuard& operator=(const SelectObjectGuard&) = delete;
  HGDIOBJ Previous() const { return m_hOld; }

 private:
  HDC m_hDC;
  HGDIOBJ m_hOld;
};

// Replaces the DC's clip region by a rectangle and restores the previous
// region (or none) at scope end.
class ClipRectGuard {
 public:
  ClipRectGuard(HDC dc, const RECT& clip);
  ~ClipRectGuard();
  ClipRectGuard(const ClipRectGuard&) = delete;
  ClipRectGuard& operator=(const ClipRectGuard&) = delete;

 private:
  HDC m_hDC;
  bool m_bHadRegion = false;
  RECT m_rcOld{};
};
