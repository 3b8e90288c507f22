// Tags, defaults and report texts of the .qin note file, shared by the writer
// and the reader.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/geometry.h"

enum NoteTag : int {
  TAG_END = 0,
  TAG_RGB = 1,
  TAG_BLACK = 2,
  TAG_DARK_RED = 3,
  TAG_DARK_GREEN = 4,
  TAG_DARK_BLUE = 5,
  TAG_GREY = 6,
  TAG_WIDTH = 7,
  TAG_WIDTH_1 = 8,
  TAG_WIDTH_2 = 9,
  TAG_WIDTH_3 = 10,
  TAG_WIDTH_4 = 11,
  TAG_ORIGIN_8 = 12,
  TAG_ORIGIN_16 = 13,
  TAG_ORIGIN_32 = 14,
  TAG_POINTS_8 = 15,
  TAG_POINTS_16 = 16,
  TAG_POINTS_32 = 17,
  TAG_VIEW_SCROLL = 18,
  TAG_VIEW_ZOOM = 19,
  TAG_METADATA = 20,
  TAG_PAPER = 21,
  TAG_PAPER_COLOUR = 22,
  TAG_LINE_COLOUR = 23,
  TAG_LINE_SPACING = 24,
  TAG_LINE_WIDTH = 25,
  TAG_MARKER_ON = 26,
  TAG_MARKER_OFF = 27,
  TAG_YEAR = 28,
  TAG_MONTH = 29,
  TAG_DAY = 30,
  TAG_HOUR = 31,    // 31..55: hour 0..24
  TAG_MINUTE = 56,  // 56..116: minute 0..60
  TAG_UNUSED = 117, // 117..255 mean nothing
};

inline constexpr char kNoteMagic[3] = {'Q', 'I', 'N'};
inline constexpr int kNoteVersionWritten = 3;

// Colours with a one-byte tag of their own, in tag order from TAG_BLACK.
inline constexpr Color kShortcutColours[5] = {0x000000, 0x000080, 0x008000, 0x800000, 0x808080};

// The coding state both sides start every tagged body with.
inline constexpr std::int32_t kInitialWidth = 4;
inline constexpr int kInitialYear = 1960;
inline constexpr int kInitialMonth = 1;
inline constexpr int kInitialDay = 1;

// What writer and reader keep alike while they walk a tagged body: the pen and
// time stamp that the next stroke record gets, and the origin of its points.
struct NoteCodingState {
  PenStyle pen{kInitialWidth, 0, 0};
  int nYear = kInitialYear;
  int nMonth = kInitialMonth;
  int nDay = kInitialDay;
  int nHour = 0;
  int nMinute = 0;
  std::int32_t nOriginX = 0;
  std::int32_t nOriginY = 0;
};

// Note fields that are written only when they differ from these.
inline constexpr std::int32_t kDefaultPaper = 0;
inline constexpr Color kDefaultPaperColour = 0x00FFFFFF;
inline constexpr Color kDefaultLineColour = 0x00FF8000;
inline constexpr std::int32_t kDefaultLineSpacing = 40;
inline constexpr std::int32_t kDefaultLineWidth = 1;

// A stroke record counts its points in 16 bits.
inline constexpr int kMaxRecordPoints = 65535;
// Pen widths the file can carry (tag 7 holds width - 1 in one byte).
inline constexpr std::int32_t kMinPenWidth = 1;
inline constexpr std::int32_t kMaxPenWidth = 256;

inline constexpr std::u16string_view kCaptionCantLoad = u"Can't load file";
inline constexpr std::u16string_view kCaptionError = u"Error";
inline constexpr std::u16string_view kTextUnknownFormat = u"Unknown file format";
inline constexpr std::u16string_view kTextVersionTooHigh =
    u"Version number of the file is too high. Get a newer version of the program";
inline constexpr std::u16string_view kTextBadTag = u"Error in note file";
inline constexpr std::u16string_view kTextUnexpectedEnd = u"Error in note file - unexpected end of file";
inline constexpr std::u16string_view kTextInternalError =
    u"Internal error - the note can't be saved. I'm sorry. Please report it to Tovren.";

// Every problem of reading or writing a note goes out this way: a box
// without an owner and with an OK button.
void ReportNoteProblem(std::u16string_view text, std::u16string_view caption);

inline std::int32_t ClampPenWidth(std::int32_t width) {
  return width < kMinPenWidth ? kMinPenWidth : width > kMaxPenWidth ? kMaxPenWidth : width;
}
