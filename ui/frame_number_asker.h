// Asking the user for a frame to go to (Ctrl+G): a number from 1 to the
// last frame, starting at the frame shown. The windows take the asker as a
// function, so that tests answer it without a modal dialog.
#ifndef TAVRIK_UI_FRAME_NUMBER_ASKER_H_
#define TAVRIK_UI_FRAME_NUMBER_ASKER_H_

#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

namespace tavrik::ui {

// The number chosen, 1 to `last`; nothing on cancel.
using FrameNumberAsker =
    std::function<std::optional<std::int32_t>(std::int32_t last, std::int32_t current)>;

// The "Go to frame" input dialog over `parent`.
FrameNumberAsker FrameNumberDialog(QWidget* parent);

}  // namespace tavrik::ui

#endif  // TAVRIK_UI_FRAME_NUMBER_ASKER_H_
