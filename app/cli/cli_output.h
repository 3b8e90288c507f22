// Text for standard output whose writing is checked: help and version texts
// report a full disk or a closed pipe instead of claiming success.
#pragma once

// Writes the text and flushes standard output; kCliOk, or kCliFailed after
// saying on stderr why the text could not be written.
int PrintCliText(const char* text);
