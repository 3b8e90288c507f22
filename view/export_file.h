// The steps every export of the view shares: the save dialog, the checks on
// the chosen file before anything is written, the writing under the wait
// cursor, and the messages that name the file and the system's reason.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CScrivletView;

struct ExportChoice {
  std::filesystem::path target;
  int nFilterIndex = 1;  // the file type chosen in the dialog, 1-based
};

// The save dialog with one (description, pattern) pair per file type;
// nullopt when the user cancelled.
std::optional<ExportChoice> ChooseExportFile(CScrivletView& view,
                                             const std::vector<std::pair<std::u16string, std::u16string>>& types);

// Writes through write(error) when the target may be written, and tells the
// user what went wrong otherwise: any name of the open note's own file or a
// file that cannot be created or replaced ("Can't create the file", with the
// system's reason), a failed write ("Can't write"). An existing file is only
// ever replaced by a complete one.
void WriteExport(CScrivletView& view, const std::filesystem::path& target,
                 const std::function<bool(std::string& error)>& write);
