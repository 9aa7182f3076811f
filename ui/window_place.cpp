#include "window_place.h"

#include <QSettings>
#include <QSplitter>

#include "screen_fit.h"

namespace tavrik::ui {
namespace {

const QString kGeometryKey = QStringLiteral("geometry");

}  // namespace

void SaveWindowPlace(const QWidget& window, std::initializer_list<const QSplitter*> splitters) {
  QSettings settings;
  settings.beginGroup(window.objectName());
  settings.setValue(kGeometryKey, window.saveGeometry());
  for (const QSplitter* splitter : splitters) {
    settings.setValue(splitter->objectName(), splitter->saveState());
  }
}

void RestoreWindowPlace(QWidget& window, std::initializer_list<QSplitter*> splitters) {
  QSettings settings;
  settings.beginGroup(window.objectName());
  window.restoreGeometry(settings.value(kGeometryKey).toByteArray());
  for (QSplitter* splitter : splitters) {
    splitter->restoreState(settings.value(splitter->objectName()).toByteArray());
  }
  KeepWithinScreen(window);
}

}  // namespace tavrik::ui
