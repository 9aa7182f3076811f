/*
 * Shared helpers for the secondary windows: one brings a window forward over its owner, the other
 * gives a window an Esc key that closes it.
 */
#include "modeless_window.h"

#include <QKeySequence>
#include <QShortcut>

namespace tavrik::ui {

void ShowModeless(QWidget& window, const QWidget& owner) {
  if (window.isHidden()) {
    // Only a hidden window is centred, so a shown window keeps the place the user moved it to.
    window.move(owner.geometry().center() - window.rect().center());
  }
  window.show();
  window.raise();
  window.activateWindow();
}

void CloseOnEscape(QWidget& window) {
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
  QObject::connect(escape, &QShortcut::activated, &window, &QWidget::close);
}

}  // namespace tavrik::ui
