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
  m_nMonth = local.tm_mon + 1;
  m_nDay = local.tm_mday;
  m_nHour = local.tm_hour;
  m_nMinute = local.tm_min;
}

// Near the edges of the plane the outer bounds stop at them, so that they
// still hold the bounds (and the extent of ink there is not negative).
std::int32_t DrawObject::OuterLeft() const {
  return Saturate(std::int64_t(RoundToInt(m_rcBounds.left * m_dScaleX)) + m_ptOffset.x - m_pen.width);
}

std::int32_t DrawObject::OuterTop() const {
  return Saturate(std::int64_t(RoundToInt(m_rcBounds.top * m_dScaleY)) + m_ptOffset.y - m_pen.width);
}

std::int32_t DrawObject::OuterRight() const {
  return Saturate(std::int64_t(RoundToInt(m_rcBounds.right * m_dScaleX)) + m_ptOffset.x + m_pen.width);
}

std::int32_t DrawObject::OuterBottom() const {
  return Saturate(std::int64_t(RoundToInt(m_rcBounds.bottom * m_dScaleY)) + m_ptOffset.y + m_pen.width);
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
  m_nMonth = std::clamp(month, 1, 12);
  m_nDay = std::min(std::max(day, 1), DaysInMonth(year, m_nMonth));
  m_nHour = std::clamp(hour, 0, 24);
  m_nMinute = std::clamp(minute, 0, 60);
}
