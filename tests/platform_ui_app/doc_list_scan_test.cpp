/*
 * Checks how documents are found on disk: a filter string is split into patterns, a folder is
 * searched with its subfolders, and matches come back sorted by time. The last test covers where
 * the documents folder itself comes from. Files are written with fixed modification times, so the
 * expected order does not depend on the clock.
 */
#include "platform/ui/doc_list_folder.h"
#include "platform/ui/doc_list_scan.h"

#include "temp_env.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

TEST(DocListFilter, SplitsNameAndPatterns) {
  const DocListFilter filter = ParseDocListFilter("Brindlewick Scrivlet|*.qin");
  EXPECT_EQ(filter.strName, "Brindlewick Scrivlet");
  EXPECT_EQ(filter.patterns, (std::vector<std::string>{"*.qin"}));
  // Patterns are separated by semicolons, and the blank after one is not part of the next.
  EXPECT_EQ(ParseDocListFilter("Two|*.a; *.b").patterns, (std::vector<std::string>{"*.a", "*.b"}));
  EXPECT_TRUE(ParseDocListFilter("no bar").patterns.empty());
}

TEST(FindDocuments, NotesInSubfoldersNewestFirst) {
  TempEnvironment env;
  env.WriteFile("old.qin", "12", 1'600'000'000);
  env.WriteFile("work/deep/new.qin", "12345", 1'700'000'000);
  env.WriteFile("work/MIDDLE.QIN", "", 1'650'000'000);
  // This file and the backup below are the newest, so a filter that let either through would put
  // it first.
  env.WriteFile("work/other.svg", "x", 1'800'000'000);
  env.WriteFile("notes.qin.bak", "x", 1'800'000'000);

  const auto entries = FindDocuments(env.DocumentsDir(), ParseDocListFilter("S|*.qin"));

  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].strName, "new");
  EXPECT_EQ(entries[0].strFolder, "work/deep");
  EXPECT_EQ(entries[0].nSize, 5);
  // Times are in milliseconds: the 1,700,000,000 seconds given above times 1000.
  EXPECT_EQ(entries[0].nModified, 1'700'000'000'000LL);
  EXPECT_EQ(entries[0].strPath, env.DocumentsDir() + "/work/deep/new.qin");
  // Matching ignores case, and the extension is cut off whatever its case.
  EXPECT_EQ(entries[1].strName, "MIDDLE");
  EXPECT_EQ(entries[2].strName, "old");
  EXPECT_EQ(entries[2].strFolder, "");
}

TEST(FindDocuments, LinkLoopAndMissingFolderDoNotHang) {
  TempEnvironment env;
  env.WriteFile("a/one.qin", "1");
  ASSERT_TRUE(QFile::link(QString::fromStdString(env.DocumentsDir() + "/a"),
                          QString::fromStdString(env.DocumentsDir() + "/a/loop")));
  // The link leads back into its own parent. The note must be found once, not again as
  // a/loop/one.qin.
  EXPECT_EQ(FindDocuments(env.DocumentsDir(), ParseDocListFilter("S|*.qin")).size(), 1u);
  EXPECT_TRUE(FindDocuments(env.DocumentsDir() + "/none", ParseDocListFilter("S|*.qin")).empty());
}

TEST(DocumentsFolder, EnvironmentWinsAndTheFolderIsCreated) {
  TempEnvironment env;
  // The folder must not exist yet, or the check after the call would not show that
  // GetDocumentsFolder creates it.
  ASSERT_FALSE(QDir(QString::fromStdString(env.DocumentsDir())).exists());
  EXPECT_EQ(GetDocumentsFolder(), env.DocumentsDir());
  EXPECT_TRUE(QDir(QString::fromStdString(env.DocumentsDir())).exists());
  // This name stands for the documents folder itself, while other names become a folder below it.
  EXPECT_EQ(DocumentsSubfolder("All Folders"), env.DocumentsDir());
  EXPECT_EQ(DocumentsSubfolder("Work"), env.DocumentsDir() + "/Work");
}

}  // namespace
