// Helpers of the storage tests: notes to bytes and back through memory files.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "model/note.h"
#include "model/stroke.h"
#include "platform/core/archive.h"
#include "platform/core/mem_file.h"
#include "platform/core/message_box.h"

using Bytes = std::vector<BYTE>;

inline Bytes StoreBytes(const Note& note, int version = 3) {
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  note.Store(ar, version);
  ar.Close();
  return file.Data();
}

inline void LoadBytes(Note& note, const Bytes& bytes) {
  CMemFile file(bytes);
  CArchive ar(&file, CArchive::load);
  note.Load(ar);
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

inline Bytes AsciiBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

// The 48 bytes of a new note up to (not including) its end tag.
inline Bytes EmptyNoteBody() {
  return Concat({AsciiBytes("QIN"), {3, 20, 11, 0, 0, 0}, AsciiBytes("application"), {24, 0, 0, 0},
                 AsciiBytes("Brindlewick Scrivlet 0.4")});
}

// Appends a stroke with the given pen, time stamp and points (through AddPoint).
inline Stroke& AddStroke(Note& note, PenStyle pen, std::initializer_list<Point> points,
                         std::initializer_list<int> time = {2007, 2, 3, 11, 6}) {
  note.AppendStroke(pen);
  auto t = time.begin();
  note.m_pLast->SetTimestamp(t[0], t[1], t[2], t[3], t[4]);
  for (Point p : points) note.AddPointToLast(p);
  return static_cast<Stroke&>(*note.m_pLast);
}

inline std::vector<Point> PointsOf(const Stroke& s) {
  std::vector<Point> out;
  s.ForEachPoint([&](const Point& p) { out.push_back(p); });
  return out;
}

inline std::vector<const Stroke*> StrokesOf(const Note& note) {
  std::vector<const Stroke*> out;
  for (const DrawObject* o = note.m_pFirst; o != nullptr; o = o->m_pNext) {
    if (auto* s = dynamic_cast<const Stroke*>(o)) out.push_back(s);
  }
  return out;
}

