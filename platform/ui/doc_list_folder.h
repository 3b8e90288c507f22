// The documents folder: where notes live and where the document list looks.
#pragma once

#include <string>

// $SCRIVLET_DOCUMENTS when set, else the application's setting [Folders]
// documents when set, else the user's documents folder. The folder is
// created when missing. An absolute path without a trailing slash.
std::string GetDocumentsFolder();

// A document-list folder name: "All Folders" is the documents folder itself,
// any other name a subfolder of it.
std::string DocumentsSubfolder(const std::string& strFolderName);
