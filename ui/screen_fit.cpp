/*
 * WithinArea shrinks a frame to the area's size and clamps its corner inside the area.
 * KeepWithinScreen applies this to the window's frame on its screen's available area, then turns
 * the frame's size back into a client size.
 */
#include "screen_fit.h"

#include <QMargins>
#include <QScreen>
#include <algorithm>

namespace tavrik::ui {

QRect WithinArea(const QRect& frame, const QRect& area) {
  QRect within(frame.topLeft(), frame.size().boundedTo(area.size()));
  // right() is left + width − 1, hence the +1. For a frame 800 wide in an area spanning 0 to 1023,
  // the left edge can be at most 224. The upper bound is never below the lower one, since the
  // width was bounded first.
  within.moveLeft(std::clamp(within.left(), area.left(), area.right() + 1 - within.width()));
  within.moveTop(std::clamp(within.top(), area.top(), area.bottom() + 1 - within.height()));
  return within;
}

void KeepWithinScreen(QWidget& window) {
  const QRect frame = window.frameGeometry();
  const QRect inside = window.geometry();
  // The window system's frame around the client area, if it is known yet.
  const QMargins decoration(inside.left() - frame.left(), inside.top() - frame.top(),
                            frame.right() - inside.right(), frame.bottom() - inside.bottom());
  const QRect within = WithinArea(frame, window.screen()->availableGeometry());
  // The client size is the frame less the decoration, but never below the window's minimum size.
  window.resize(within.size().shrunkBy(decoration).expandedTo(window.minimumSize()));
  window.move(within.topLeft());
}

}  // namespace tavrik::ui
