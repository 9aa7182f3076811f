/*
 * Makes the frame asker that the windows use: a function that shows a modal integer input dialog
 * over the given parent.
 */
#include "frame_number_asker.h"

#include <QInputDialog>

namespace tavrik::ui {

FrameNumberAsker FrameNumberDialog(QWidget* parent) {
  return [parent](std::int32_t last, std::int32_t current) -> std::optional<std::int32_t> {
    bool ok = false;
    const int number = QInputDialog::getInt(parent, QStringLiteral("Go to frame"),
                                            QStringLiteral("Go to frame (1 to %1):").arg(last),
                                            current, 1, last, 1, &ok);
    // On cancel, ok stays false and nothing is returned.
    if (!ok) return std::nullopt;
    return number;
  };
}

}  // namespace tavrik::ui
