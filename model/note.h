// The whole content of one note: its objects, the redo list, the paper, the
// metadata and the view settings it was last shown with.
#pragma once

#include <cstdint>
#include <string>

#include "model/draw_object.h"

class CArchive;

// 0 blank, 1 lines, 2 elementary, 3 chequered, 4 quadrilled
using PaperKind = std::int32_t;

struct MetadataEntry {
  std::u16string m_strKey;
  std::u16string m_strValue;
  MetadataEntry* m_pNext = nullptr;  // owning
};

class Note {
 public:
  Note();
  ~Note();
  Note(const Note&) = delete;
  Note& operator=(const Note&) = delete;

  // New objects are allocated before anything is linked, so an allocation
  // failure (std::bad_alloc) leaves the note as it was.
  void BeginStroke(Point first, const PenStyle& pen);
  void AddPointToLast(Point p);
  void AppendStroke(const PenStyle& pen);
  // The same stamped with the time given (the file reader's strokes).
  void AppendStroke(const PenStyle& pen, const ObjectTime& when);
  void SetLastTimestamp(int year, int month, int day, int hour, int minute);
  void GetExtent(Size& out) const;
  void Clear();
  void ClearRedo();

  void AddMetadata(const std::u16string& key, const std::u16string& value);
  void ClearMetadata();

  void Undo();
  void Redo();
  void RecordModification();
  void EraseSelected();

  void SelectByLasso(const Stroke* lasso);
  void TranslateSelected(Point delta);
  void SetSelectedTransform(double sx, double sy, Point offset);
  void ApplySelectedTransform();

  // A quarter turn of the object list about its extent, recorded as an undo
  // step (a TurnRecord). Returns the extent used, for turning anything that
  // goes with the ink (the selection lasso) the same way.
  Size RotateLeft();
  Size RotateRight();

  // Moving ink between notes (the clipboard): copies of the selected strokes
  // appended to another note, with their pens and times; the strokes of
  // another note moved to the end of this one as one undo step, selected
  // while every other stroke is not; every stroke selected; and the union of
  // the outer bounds of the selected strokes (false when none has points).
  void CopySelectedTo(Note& target) const;
  void PasteStrokesFrom(Note& source);
  void SelectAll();
  bool GetSelectedBounds(Rect& out) const;

  // The note file format; bodies beside it in storage/.
  void Store(CArchive& ar, int version) const;
  void Load(CArchive& ar);

  ObjectList Objects() { return ObjectList{m_pFirst, m_pLast}; }
  ObjectList RedoObjects() { return ObjectList{m_pRedoFirst, m_pRedoLast}; }

  DrawObject* m_pFirst = nullptr;
  DrawObject* m_pLast = nullptr;        // the newest object: the top of undo
  DrawObject* m_pRedoFirst = nullptr;
  DrawObject* m_pRedoLast = nullptr;    // the next object Redo brings back
  PaperKind m_nPaper = 0;
  Color m_crPaper = 0x00FFFFFF;
  Color m_crLines = 0x00FF8000;
  std::int32_t m_nLineSpacing = 40;
  std::int32_t m_nLineWidth = 1;
  MetadataEntry* m_pMetadata = nullptr; // most recently added first
  Point m_ptViewScroll;
  double m_dViewZoom = 1.0;

 private:
  Size Turn(bool bLeft);
};
