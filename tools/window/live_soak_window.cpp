// The desktop program's side of scripts/live-soak --window: the main
// window, with the frames window shown, receives from the KISS server on
// 127.0.0.1:PORT into the new recording RECORDING until its table holds
// FRAMES frames (for at most 10 minutes), then disconnects and prints the
// frames per second and the peak resident memory. Failures that the window would show in its error
// box are printed instead, and make the exit status 1.
//   tavrik_live_window_soak PORT RECORDING FRAMES
#include <sys/resource.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Unit1.h"
#include "application_setup.h"
#include "frame_table_model.h"
#include "frames_window.h"
#include "scratch_settings.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: tavrik_live_window_soak PORT RECORDING FRAMES\n");
    return 2;
  }
  const auto port = static_cast<std::uint16_t>(std::atoi(argv[1]));
  const std::string recording = argv[2];
  const int frames = std::atoi(argv[3]);

  QApplication application(argc, argv);
  tavrik::ui::SetUpApplication(application);
  const tavrik::ui::testing::ScratchSettings settings;  // the user's are not the soak's
  TForm1 Form1;
  int failures = 0;
  Form1.SetErrorPresenter([&failures](QMessageBox& box) {
    std::fprintf(stderr, "error box: %s\n", box.text().toLocal8Bit().constData());
    ++failures;
  });
  Form1.show();
  Form1.Frames1->trigger();

  QElapsedTimer timer;
  timer.start();
  Form1.Connect({{"127.0.0.1", port}, recording});
  constexpr qint64 kLongestMs = 10 * 60 * 1000;
  while (Form1.FramesWindow1->Model->rowCount() < frames && timer.elapsed() < kLongestMs &&
         Form1.Receiving()) {
    QApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
  }
  const qint64 elapsed_ms = timer.elapsed();
  const int received = Form1.FramesWindow1->Model->rowCount();
  Form1.Disconnect();
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  std::printf(
      "window: %d frames shown and recorded in %.2f s: %.0f frames/s; peak resident "
      "memory %ld kB\n",
      received, double(elapsed_ms) / 1000,
      received * 1000.0 / double(std::max<qint64>(elapsed_ms, 1)), usage.ru_maxrss);
  return received == frames && failures == 0 ? 0 : 1;
}
