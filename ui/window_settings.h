// A window's place and size kept in the program's settings between runs,
// under a key of its own (program_settings.h).
#ifndef TAVRIK_UI_WINDOW_SETTINGS_H_
#define TAVRIK_UI_WINDOW_SETTINGS_H_

#include <QWidget>

namespace tavrik::ui {

void SaveWindowGeometry(const QWidget& window, const char* key);

// Gives `window` the geometry kept under `key`, moved within the available
// screens if they have changed since; false, the window untouched, when
// none is kept.
bool RestoreWindowGeometry(QWidget& window, const char* key);

}  // namespace tavrik::ui

#endif  // TAVRIK_UI_WINDOW_SETTINGS_H_
