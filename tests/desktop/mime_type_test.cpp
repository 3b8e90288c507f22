// The note type as a desktop sees it: the MIME definition is compiled into a
// private XDG data folder, and Qt's MIME database (the same freedesktop rules
// that file managers follow) is asked about files in it.
#include "run_tool.h"

#include <QByteArray>
#include <QFile>
#include <QMimeDatabase>
#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

const char kNoteType[] = "application/x-scrivlet-note";

class MimeTypeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!ToolExists("update-mime-database")) {
      s_strSkipReason = "update-mime-database is not installed";
      return;
    }
    std::string pattern = (fs::temp_directory_path() / "scrivlet-mime-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    s_root = pattern;
    const fs::path packages = s_root / "share" / "mime" / "packages";
    fs::create_directories(packages);
    fs::create_directories(s_root / "home");
    fs::copy_file(fs::path(SCRIVLET_SOURCE_DIR) / "app" / "desktop" / "scrivlet.xml", packages / "scrivlet.xml");
    const ToolResult result = RunTool("update-mime-database " + ShellQuote((s_root / "share" / "mime").string()));
    ASSERT_EQ(result.nExitCode, 0) << result.strOutput;
    // Before the first lookup: Qt reads the folder list once. The system's
    // folders stay behind ours so that the common types compete with the note.
    const char* system = std::getenv("XDG_DATA_DIRS");
    const std::string dirs = (s_root / "share").string() + ":" +
                             (system != nullptr && *system != '\0' ? system : "/usr/local/share:/usr/share");
    setenv("XDG_DATA_DIRS", dirs.c_str(), 1);
    setenv("XDG_DATA_HOME", (s_root / "home").c_str(), 1);
  }

  static void TearDownTestSuite() {
    if (!s_root.empty()) {
      std::error_code ignored;
      fs::remove_all(s_root, ignored);
    }
  }

  void SetUp() override {
    if (!s_strSkipReason.empty()) {
      GTEST_SKIP() << s_strSkipReason;
    }
  }

  static QString WriteFile(const std::string& name, const QByteArray& contents) {
    const QString path = QString::fromStdString((s_root / name).string());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
    return path;
  }

  static inline fs::path s_root;
  static inline std::string s_strSkipReason;
};

TEST_F(MimeTypeTest, DefinesTheNoteType) {
  const QMimeType type = QMimeDatabase().mimeTypeForName(kNoteType);
  ASSERT_TRUE(type.isValid());
  EXPECT_EQ(type.comment(), "Scrivlet note");
  EXPECT_TRUE(type.globPatterns().contains("*.qin"));
}

TEST_F(MimeTypeTest, RecognisesFilesByTheirNameOrByTheMagic) {
  static const QByteArray kNote("QIN\x03\x00\x00\x00\x00", 8);
  struct Case {
    const char* name;
    QByteArray contents;
    bool bNote;
  };
  const Case cases[] = {
      {"notes-without-extension", kNote, true},
      {"version-two", QByteArray("QIN\x02\x00", 5), true},
      {"written.qin", kNote, true},
      {"empty.qin", QByteArray(), true},
      {"lower-case-magic", QByteArray("qin\x03\x00", 5), false},
      {"other-binary", QByteArray("QIX\x03\x00\x01\xff", 7), false},
      {"letter.txt", QByteArray("QIN is not how this letter starts"), false},
  };
  QMimeDatabase db;
  for (const Case& c : cases) {
    const QString path = WriteFile(c.name, c.contents);
    const QString found = db.mimeTypeForFile(path).name();
    EXPECT_EQ(found == kNoteType, c.bNote) << c.name << " is " << found.toStdString();
  }
  // Without the contents the name alone decides.
  EXPECT_EQ(db.mimeTypeForFile("/nonexistent/trip.qin", QMimeDatabase::MatchExtension).name(), kNoteType);
  EXPECT_EQ(db.mimeTypeForData(kNote).name(), kNoteType);
}

}  // namespace
