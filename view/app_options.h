// The two auto-scroll timings, counted in ticks of the 10 ms auto-scroll timer
// and kept in the application's profile, section "Options".
#pragma once

struct AppOptions {
  int auto_scroll_delay = 0;
  int auto_scroll_length = 0;
};

extern AppOptions g_options;

void SetDefaultOptions();
// Reads both values over the defaults and writes them straight back, so that
// both stand in the profile after every start.
void LoadOptions();
void SaveOptions();
