#include "model/draw_object.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string>

#include "model/wide_int.h"

DrawObject::DrawObject() {
  StampLocalTime();
}

DrawObject::DrawObject(const PenStyle& pen) : m_pen(pen) {
  StampLocalTime();
}

DrawObject::DrawObject(const PenStyle& pen, const ObjectTime& when) : m_pen(pen) {
  SetTimestamp(when.year, when.month, when.day, when.hour, when.minute);
}

void DrawObject::StampLocalTime() {
  // Converting to local time reads the zone rules and costs far more than the
  // rest of starting a stroke; offsets change only on whole minutes, so one
  // conversion serves every object made within the same minute and zone.
  thread_local std::time_t cachedMinute = -1;
  thread_local std::string cachedZone;
  thread_local std::tm local{};
  const std::time_t now = std::time(nullptr);
  const char* zone = std::getenv("TZ");
  const char* zoneText = zone != nullptr ? zone : "\x01unset";
  if (now / 60 != cachedMinute || cachedZone != zoneText) {
    if (localtime_r(&now, &local) == nullptr) {
      cachedMinute = -1;
      return;
    }
    cachedMinute = now / 60;
    cachedZone = zoneText;
  }
  m_nYear = local.tm_year + 1900;
  m_nMonth = std::int8_t(local.tm_mon + 1);
  m_nDay = std::int8_t(local.tm_mday);
  m_nHour = std::int8_t(local.tm_hour);
  m_nMinute = std::int8_t(local.tm_min);
}

namespace {

// One axis of the pending transform applied to both edges of the raw box, in
// order: a mirroring scale swaps them, and the outer box stays the right way
// round while a handle is dragged across the opposite edge. Near the edges of
// the plane the values stop at them, so that the outer bounds still hold the
// bounds (and the extent of ink there is not negative).
struct Span {
  std::int32_t lo, hi;
};

Span MapSpan(std::int32_t a, std::int32_t b, double scale, std::int32_t offset) {
  // Most objects are drawn as stored; the extent of a note asks every one.
  if (scale == 1.0) return a <= b ? Span{SatAdd(a, offset), SatAdd(b, offset)} : Span{SatAdd(b, offset), SatAdd(a, offset)};
  const std::int32_t ma = SatAdd(RoundToNearest(a * scale), offset);
  const std::int32_t mb = SatAdd(RoundToNearest(b * scale), offset);
  return ma <= mb ? Span{ma, mb} : Span{mb, ma};
}

}  // namespace

std::int32_t DrawObject::OuterLeft() const {
  return SatSub(MapSpan(m_rcBounds.left, m_rcBounds.right, m_dScaleX, m_ptOffset.x).lo, m_pen.width);
}

std::int32_t DrawObject::OuterTop() const {
  return SatSub(MapSpan(m_rcBounds.top, m_rcBounds.bottom, m_dScaleY, m_ptOffset.y).lo, m_pen.width);
}

std::int32_t DrawObject::OuterRight() const {
  return SatAdd(MapSpan(m_rcBounds.left, m_rcBounds.right, m_dScaleX, m_ptOffset.x).hi, m_pen.width);
}

std::int32_t DrawObject::OuterBottom() const {
  return SatAdd(MapSpan(m_rcBounds.top, m_rcBounds.bottom, m_dScaleY, m_ptOffset.y).hi, m_pen.width);
}

namespace {

int DaysInMonth(int year, int month) {
  switch (month) {
    case 4: case 6: case 9: case 11:
      return 30;
    case 2: {
      const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
      return leap ? 29 : 28;
    }
    default:
      return 31;
  }
}

}  // namespace

void DrawObject::SetTimestamp(int year, int month, int day, int hour, int minute) {
  m_nYear = year;
  m_nMonth = std::int8_t(std::clamp(month, 1, 12));
  m_nDay = std::int8_t(std::min(std::max(day, 1), DaysInMonth(year, m_nMonth)));
  m_nHour = std::int8_t(std::clamp(hour, 0, 24));
  m_nMinute = std::int8_t(std::clamp(minute, 0, 60));
}
