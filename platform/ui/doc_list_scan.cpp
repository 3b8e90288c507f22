/*
 * Splits a filter string into a name and wildcard patterns, then walks a folder tree and returns
 * one sorted entry for each file that matches. The disk is read anew on each call and no state is
 * kept in between.
 */
#include "platform/ui/doc_list_scan.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

DocListFilter ParseDocListFilter(const std::string& strFilter) {
  DocListFilter filter;
  const std::size_t bar = strFilter.find('|');
  filter.strName = strFilter.substr(0, bar);
  // Without a bar the pattern list stays empty, and FindDocuments then matches no file at all.
  if (bar == std::string::npos) {
    return filter;
  }
  const QStringList patterns =
      QString::fromStdString(strFilter.substr(bar + 1)).split(';', Qt::SkipEmptyParts);
  for (const QString& pattern : patterns) {
    filter.patterns.push_back(pattern.trimmed().toStdString());
  }
  return filter;
}

std::vector<DocListEntry> FindDocuments(const std::string& strFolder, const DocListFilter& filter) {
  std::vector<QRegularExpression> matchers;
  for (const std::string& pattern : filter.patterns) {
    // The converted expression is anchored at both ends, so "*.qin" accepts "a.qin" but not
    // "a.qin.bak".
    matchers.emplace_back(
        QRegularExpression::wildcardToRegularExpression(QString::fromStdString(pattern)),
        QRegularExpression::CaseInsensitiveOption);
  }
  const QDir root(QString::fromStdString(strFolder));
  std::vector<DocListEntry> entries;
  QDirIterator it(root.absolutePath(), QDir::Files | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    it.next();
    const QFileInfo info = it.fileInfo();
    const bool matches = std::any_of(matchers.begin(), matchers.end(), [&](const auto& m) {
      return m.match(info.fileName()).hasMatch();
    });
    if (!matches) {
      continue;
    }
    DocListEntry entry;
    entry.strPath = info.absoluteFilePath().toStdString();
    // Just the last suffix is cut: "plan.v2.qin" becomes "plan.v2".
    entry.strName = info.completeBaseName().toStdString();
    const QString folder = root.relativeFilePath(info.absolutePath());
    // A file directly in the root has the relative folder ".", stored as an empty string.
    entry.strFolder = folder == "." ? std::string() : folder.toStdString();
    entry.nModified = info.lastModified().toMSecsSinceEpoch();
    entry.nSize = info.size();
    entries.push_back(std::move(entry));
  }
  // std::sort is not stable, so the path decides between equal times and keeps the order the same
  // on each refresh.
  std::sort(entries.begin(), entries.end(), [](const DocListEntry& a, const DocListEntry& b) {
    return a.nModified != b.nModified ? a.nModified > b.nModified : a.strPath < b.strPath;
  });
  return entries;
}
