// Making the Qt application of the window program.
#pragma once

#include <memory>

class QApplication;

// The Qt application for argc and argv (which it keeps using). When Qt
// cannot reach a window system, the program says so in one clear message
// and exits with status 1 instead of aborting.
std::unique_ptr<QApplication> StartQtApplication(int& argc, char** argv);
