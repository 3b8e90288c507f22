// The interface of everything a note holds: strokes, and the invisible edit
// records that make the note's object list its own undo stack.
#pragma once

#include <cstdint>

#include "model/geometry.h"
#include "model/object_list.h"

// Surfaces of the layers above; the model only passes them through.
class CDC;
class CArchive;
class ByteStream;

class Stroke;

// A time stamp as a note file holds it.
struct ObjectTime {
  int year, month, day, hour, minute;
};

class DrawObject {
 public:
  // Both stamp the object with the local time; an edit record's pen is zero.
  DrawObject();
  explicit DrawObject(const PenStyle& pen);
  // Stamped with the time given, as SetTimestamp takes it, and not the clock:
  // an object read from a file gets the file's time.
  DrawObject(const PenStyle& pen, const ObjectTime& when);
  DrawObject(const DrawObject&) = delete;
  DrawObject& operator=(const DrawObject&) = delete;

  // The order of these operations is part of the design and must not change.
  // Destroying an object never touches its list successor.
  virtual ~DrawObject() = default;
  virtual void AddPoint(Point p) = 0;
  virtual void Draw(CDC& dc, Point origin, double zoom, int penWidth) const = 0;
  virtual void DrawLive(CDC& dc, Point origin, double zoom) const = 0;
  virtual void DrawHighlight(CDC& dc, Point origin, double zoom, int distance) const = 0;
  virtual void WriteV1(CArchive& ar) const = 0;
  virtual void WritePoints(CArchive& ar, int size, int originX, int originY) const = 0;
  virtual void WritePointsFwd(CArchive& ar, int size, int originX, int originY) const = 0;
  virtual void ExportSvg(ByteStream& out) const = 0;
  virtual void RotateLeft(Size extent) = 0;
  virtual void RotateRight(Size extent) = 0;
  virtual void Translate(Point delta) = 0;
  virtual void ApplyTransform() = 0;
  virtual void SelectByLasso(const Stroke* lasso) = 0;
  // A new object owned by the caller, or null for kinds that cannot be copied.
  virtual DrawObject* Clone() const = 0;
  virtual void SwapContents(DrawObject& other) = 0;
  virtual void ApplyEdit(ObjectList list) = 0;

  // Bounds grown by the whole pen width on each side, after the pending
  // transform (rounded as ApplyTransform rounds, and in order even while a
  // mirroring scale is pending), limited to the int32 range. Meaningful only
  // while m_bHasBounds is 1.
  std::int32_t OuterLeft() const;
  std::int32_t OuterTop() const;
  std::int32_t OuterRight() const;
  std::int32_t OuterBottom() const;

  // Clamps loaded values into a plausible date; hour may be 24, minute 60.
  void SetTimestamp(int year, int month, int day, int hour, int minute);

  // Laid out so that a stroke with its first point fits 88 bytes: the small
  // fields share the end of the object, whose spare bytes the stroke uses.
  Rect m_rcBounds;                // raw bounds, before the pending transform
  PenStyle m_pen;
  std::int32_t m_nYear = 0;
  double m_dScaleX = 1.0;         // pending scale and offset of a resize
  double m_dScaleY = 1.0;
  Point m_ptOffset;
  DrawObject* m_pNext = nullptr;  // not owning
  std::int8_t m_nMonth = 0;       // 1..12
  std::int8_t m_nDay = 0;         // 1..31
  std::int8_t m_nHour = 0;        // 0..24
  std::int8_t m_nMinute = 0;      // 0..60
  std::int8_t m_bHasBounds = 0;
  bool m_bSelected = true;

 private:
  void StampLocalTime();
};
