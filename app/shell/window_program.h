// The window program: what `scrivlet` runs when no subcommand is given.
#pragma once

// Runs the application until its main window closes or it quits; the exit
// status of the message loop.
int RunWindowProgram(int argc, char** argv);
