// The two auto-scroll timings, counted in ticks of the 10 ms auto-scroll timer,
// and the smooth-ink switch, kept in the application's profile, section
// "Options".
#pragma once

struct AppOptions {
  int auto_scroll_delay = 0;
  int auto_scroll_length = 0;
  int smooth_ink = 1;  // draw ink with smooth edges; applied to the raster engine on loading
};

extern AppOptions g_options;

void SetDefaultOptions();
// Reads both values over the defaults and writes them straight back, so that
// both stand in the profile after every start.
void LoadOptions();
void SaveOptions();
