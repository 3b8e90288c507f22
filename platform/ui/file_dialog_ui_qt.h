// The real file dialog behind GetSaveFileNameW and GetOpenFileNameW.
#pragma once

#include "platform/ui/file_dialog_ui.h"

// Shows a modal QFileDialog; nullopt when the user cancels.
std::optional<FileDialogAnswer> ShowQtFileDialog(const FileDialogRequest& request);

// "Brindlewick Scrivlet (*.qin)" from a description and a ';'-joined pattern;
// a description that already names its pattern is kept as it is.
std::string QtNameFilter(const std::string& description, const std::string& pattern);
