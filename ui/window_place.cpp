/*
 * The window's geometry and each splitter's state are stored in a settings group named after the
 * window. Restoring reads them back from that group, then fits the window to its screen.
 */
#include "window_place.h"

#include <QSplitter>

#include "program_settings.h"
#include "screen_fit.h"

namespace tavrik::ui {
namespace {

const QString kGeometryKey = QStringLiteral("geometry");

}  // namespace

void SaveWindowPlace(const QWidget& window, std::initializer_list<const QSplitter*> splitters) {
  ProgramSettings settings;
  settings.beginGroup(window.objectName());
  settings.setValue(kGeometryKey, window.saveGeometry());
  for (const QSplitter* splitter : splitters) {
    settings.setValue(splitter->objectName(), splitter->saveState());
  }
}

bool RestoreWindowPlace(QWidget& window, std::initializer_list<QSplitter*> splitters) {
  ProgramSettings settings;
  settings.beginGroup(window.objectName());
  // restoreGeometry fails on a missing or empty value, which is what makes the result false on a
  // first run.
  const bool restored = window.restoreGeometry(settings.value(kGeometryKey).toByteArray());
  for (QSplitter* splitter : splitters) {
    splitter->restoreState(settings.value(splitter->objectName()).toByteArray());
  }
  KeepWithinScreen(window);
  return restored;
}

}  // namespace tavrik::ui
