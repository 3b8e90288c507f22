// What a finger does on the note view, kept in the application's profile,
// section "Options": touch_writes (auto, always or never) and whether a
// tablet's stylus has ever been seen (stylus_seen), which turns auto from
// writing to scrolling for good.
#pragma once

enum class TouchWrites { Auto, Always, Never };

// Auto when the value is missing or not one of the three words.
TouchWrites LoadTouchWrites();
void SaveTouchWrites(TouchWrites mode);
bool LoadStylusSeen();
void SaveStylusSeen();
