// The window program lives in a module of its own, loaded only when no
// subcommand is given, so the command line never maps Qt into the process.
#pragma once

// Where the module lies, relative to the folder of the `scrivlet`
// executable; the build tree keeps the installed layout.
inline constexpr const char* kWindowModulePath = "../lib/scrivlet/scrivlet-window.so";

// The one symbol the module exports: runs the window program and returns its
// exit status.
inline constexpr const char* kWindowModuleEntry = "ScrivletWindowMain";
using WindowModuleEntry = int (*)(int argc, char** argv);
