// The captures opened last, as the " File" menu offers them: the most
// recent first, each once, at most kMaxRecentFiles, kept in the program's
// settings. Paths are absolute.
#ifndef TAVRIK_UI_RECENT_FILES_H_
#define TAVRIK_UI_RECENT_FILES_H_

#include <QString>
#include <QStringList>

namespace tavrik::ui {

inline constexpr int kMaxRecentFiles = 8;

QStringList RecentFiles();

// Puts `path` first, moving it there if it is in the list already.
void AddRecentFile(const QString& path);

void RemoveRecentFile(const QString& path);

}  // namespace tavrik::ui

#endif  // TAVRIK_UI_RECENT_FILES_H_
