// Where the user left a window: its geometry and the positions of its
// splitters, kept in the program's settings under the window's object name
// (each splitter under its own), so that the window opens again as it was
// left, kept within the available area of the screen.
#ifndef TAVRIK_UI_WINDOW_PLACE_H_
#define TAVRIK_UI_WINDOW_PLACE_H_

#include <QWidget>
#include <initializer_list>

class QSplitter;

namespace tavrik::ui {

void SaveWindowPlace(const QWidget& window, std::initializer_list<const QSplitter*> splitters);

// Puts back what SaveWindowPlace kept, if anything; leaves the rest as it
// is. Then keeps the window within its screen. False when no geometry was
// kept: the window's first look.
bool RestoreWindowPlace(QWidget& window, std::initializer_list<QSplitter*> splitters);

}  // namespace tavrik::ui

#endif  // TAVRIK_UI_WINDOW_PLACE_H_
