// Secondary windows (Help, About) shown without being modal: a hidden
// window is centred on its owner and shown, a shown one is only brought to
// the front. Such a window belongs to the main window, so that the window
// system keeps it above that one, and Esc closes it.
#ifndef TAVRIK_UI_MODELESS_WINDOW_H_
#define TAVRIK_UI_MODELESS_WINDOW_H_

#include <QWidget>

namespace tavrik::ui {

void ShowModeless(QWidget& window, const QWidget& owner);

// Makes Esc close `window`.
void CloseOnEscape(QWidget& window);

}  // namespace tavrik::ui

#endif  // TAVRIK_UI_MODELESS_WINDOW_H_
