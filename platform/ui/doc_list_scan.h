// Finding the notes the document list shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct DocListEntry {
  std::string strPath;    // absolute
  std::string strName;    // file name without its extension
  std::string strFolder;  // relative to the searched folder, "" for itself
  std::int64_t nModified = 0;  // milliseconds since the epoch
  std::int64_t nSize = 0;      // bytes
};

// "Brindlewick Scrivlet|*.qin": the display name and the ';'-joined patterns.
struct DocListFilter {
  std::string strName;
  std::vector<std::string> patterns;
};
DocListFilter ParseDocListFilter(const std::string& strFilter);

// Every file under strFolder and its subfolders whose name matches one of the
// patterns (letter case ignored), newest first, equal times by path. Symbolic
// links to folders are not followed, so a link loop cannot hang the list.
std::vector<DocListEntry> FindDocuments(const std::string& strFolder, const DocListFilter& filter);
