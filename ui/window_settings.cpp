/*
 * A window's geometry is saved as a byte array under the given key. Restoring calls
 * restoreGeometry only when something is kept.
 */
#include "window_settings.h"

#include "program_settings.h"

namespace tavrik::ui {

void SaveWindowGeometry(const QWidget& window, const char* key) {
  ProgramSettings().setValue(QLatin1String(key), window.saveGeometry());
}

bool RestoreWindowGeometry(QWidget& window, const char* key) {
  const QByteArray geometry = ProgramSettings().value(QLatin1String(key)).toByteArray();
  return !geometry.isEmpty() && window.restoreGeometry(geometry);
}

}  // namespace tavrik::ui
