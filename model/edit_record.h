// Undo steps that sit in the note's object list between the strokes. They
// draw, save and export nothing; each knows how to apply and reverse its edit.
#pragma once

#include <cstdint>

#include "model/draw_object.h"

class EditRecord : public DrawObject {
 public:
  void AddPoint(Point) override {}
  void Draw(CDC&, Point, double, int) const override {}
  void DrawLive(CDC&, Point, double) const override {}
  void DrawHighlight(CDC&, Point, double, int) const override {}
  void WriteV1(CArchive&) const override {}
  void WritePoints(CArchive&, int, int, int) const override {}
  void WritePointsFwd(CArchive&, int, int, int) const override {}
  void ExportSvg(ByteStream&) const override {}
  void RotateLeft(Size) override {}
  void RotateRight(Size) override {}
  void Translate(Point) override {}
  void ApplyTransform() override {}
  void SelectByLasso(const Stroke*) override {}
  DrawObject* Clone() const override { return nullptr; }
  void SwapContents(DrawObject&) override {}
  void ApplyEdit(ObjectList list) override = 0;
};

// Clears the selected flag of a stroke that undo or redo brings back into
// the object list; an edit record keeps its flag.
void ReturnUnselected(DrawObject& object);

struct RecordEntry {
  std::int32_t m_nIndex = 0;          // position in the note's object list
  DrawObject* m_pObject = nullptr;    // owning; null in an undone erase
  RecordEntry* m_pNext = nullptr;     // owning
};

// Holds copies of the selected strokes as they were before a move or resize;
// applying swaps the copies with the live strokes.
class ModifyRecord : public EditRecord {
 public:
  ModifyRecord() = default;
  ~ModifyRecord() override;

  void ApplyEdit(ObjectList list) override;

  // Entries must be appended in increasing position.
  void AppendEntry(std::int32_t index, DrawObject* object);

  RecordEntry* m_pFirstEntry = nullptr;
  RecordEntry* m_pLastEntry = nullptr;
};

// Holds the erased objects while the erase is in effect, and applying puts
// them back in their places (or takes them out again).
class EraseRecord final : public ModifyRecord {
 public:
  void ApplyEdit(ObjectList list) override;
};

// A quarter turn of every object of the list about the extent it was made
// with. Undoing turns back about that same extent, which maps every point
// exactly onto where it was; a turn the other way about the turned drawing's
// own extent would not, as its centre lies elsewhere.
class TurnRecord final : public EditRecord {
 public:
  TurnRecord(bool bLeft, Size extent) : m_bLeft(bLeft), m_extent(extent) {}

  // Turns every object of the list back, or again after an undo.
  void ApplyEdit(ObjectList list) override;
  // Does to o what the turn or its last ApplyEdit did to the list, for what
  // follows the ink without being in the note (the selection lasso).
  void TurnAsTheList(DrawObject& o) const;

  bool m_bLeft;
  Size m_extent;
  bool m_bTurned = true;  // the turn is in effect
};
