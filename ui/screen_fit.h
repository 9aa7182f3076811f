// Keeping a window on its screen: its frame made no larger than the
// screen's available area (without the panels and docks of the desktop)
// and moved into it, so that a window laid out for a large screen, or put
// back where it was on another one, opens whole on a laptop's screen or
// under a scale factor.
#ifndef TAVRIK_UI_SCREEN_FIT_H_
#define TAVRIK_UI_SCREEN_FIT_H_

#include <QRect>
#include <QWidget>

namespace tavrik::ui {

// `frame` made no larger than `area`, then moved the least into it.
QRect WithinArea(const QRect& frame, const QRect& area);

// Resizes and moves the top-level `window` so that its frame lies within
// the available area of its screen.
void KeepWithinScreen(QWidget& window);

}  // namespace tavrik::ui

#endif  // TAVRIK_UI_SCREEN_FIT_H_
