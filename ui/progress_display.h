// ProgressDisplay: how far a long Open or Write of the main window has
// come, in a panel over the bottom of its client area. The panel appears
// once the operation has lasted `delay` and is repainted at most 20 times
// a second; from then on every report lets the program's events in, so
// that the windows repaint and Esc is seen, while every other key, click
// and close is dropped: nothing can start another operation of the
// controller in the middle of this one. Esc cancels an Open.
#ifndef TAVRIK_UI_PROGRESS_DISPLAY_H_
#define TAVRIK_UI_PROGRESS_DISPLAY_H_

#include <QElapsedTimer>
#include <QFrame>
#include <chrono>
#include <cstdint>
#include <optional>

#include "decoder/presenter/decoder_controller.h"

class QLabel;
class QProgressBar;

namespace tavrik::ui {

class ProgressDisplay : public QFrame {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kDelay{500};
  static constexpr std::chrono::milliseconds kRepaintInterval{50};

  // A child of `client`, hidden.
  explicit ProgressDisplay(QWidget& client);

  void SetDelay(std::chrono::milliseconds delay) { delay_ = delay; }

  // Reports of an operation under way; the first starts its clock.
  // Reading returns false when the user has asked to cancel.
  bool Reading(const OpenProgress& progress);
  void Writing(std::uint64_t lines_written, std::int32_t frame_count);

  // The operation has ended: hides the panel, ready for the next one.
  void End();

  QLabel* Text1;
  QProgressBar* Bar1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Shows `text` and `done` of `total` once the operation has lasted the
  // delay, then lets the events in.
  void Report(const QString& text, std::uint64_t done, std::uint64_t total);

  std::chrono::milliseconds delay_ = kDelay;
  std::optional<QElapsedTimer> since_start_;  // while an operation is under way
  QElapsedTimer since_repaint_;
  bool cancel_asked_ = false;
};

}  // namespace tavrik::ui

#endif  // TAVRIK_UI_PROGRESS_DISPLAY_H_
