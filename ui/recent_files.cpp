/*
 * The list lives in ProgramSettings as a string list; each add or remove reads it whole, edits it
 * and writes it back.
 */
#include "recent_files.h"

#include <QFileInfo>

#include "program_settings.h"

namespace tavrik::ui {
namespace {

void Keep(const QStringList& files) {
  ProgramSettings().setValue(QLatin1String(kRecentFilesKey), files);
}

}  // namespace

QStringList RecentFiles() {
  return ProgramSettings().value(QLatin1String(kRecentFilesKey)).toStringList();
}

void AddRecentFile(const QString& path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  QStringList files = RecentFiles();
  // removeAll then prepend keeps each path once. mid then caps the list: a ninth distinct path
  // drops the oldest.
  files.removeAll(absolute);
  files.prepend(absolute);
  Keep(files.mid(0, kMaxRecentFiles));
}

void RemoveRecentFile(const QString& path) {
  QStringList files = RecentFiles();
  files.removeAll(QFileInfo(path).absoluteFilePath());
  Keep(files);
}

}  // namespace tavrik::ui
