// Starting the window program from the `scrivlet` executable.
#pragma once

// Loads the window module beside the executable and runs it; when it cannot
// be loaded, says why on stderr and returns 1.
int StartWindowProgram(int argc, char** argv);
