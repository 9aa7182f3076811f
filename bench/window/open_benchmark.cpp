// Times "Open .KSS file" and "Write .HEX file" of a 100 MB capture in the
// main window on the offscreen platform, beside the same two operations of
// the decoder controller without a window:
//   tavrik_ui_benchmark [RUNS]
// The capture is generated into a scratch directory, which is also the
// decoder directory. Prints each run and the best of RUNS (3 by default).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <QAction>
#include <QApplication>
#include <QMessageBox>

#include "Unit1.h"
#include "application_setup.h"
#include "benchmark_capture.h"
#include "testing/scratch_directory.h"

namespace {

using Clock = std::chrono::steady_clock;

// Measures on the steady clock, which changes to the system clock cannot move, and gives seconds
// as a fraction.
double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The seconds of one run's Open and Write. The best run is picked by total(), so the best open and
// the best write always come from the same run.
struct Times {
  double open = 0;
  double write = 0;
  double total() const { return open + write; }
};

// A new controller each run starts with nothing opened. Initialise runs before the clock starts,
// so only OpenFile and Write are timed. Write's .HEX file goes to the scratch directory that
// WriteBenchmarkCapture made current.
Times TimeCore(const std::string& capture) {
  tavrik::DecoderView view;  // no window
  tavrik::DecoderController controller(view, tavrik::DateTimeFormat::Iso8601());
  controller.Initialise();
  Times times;
  Clock::time_point start = Clock::now();
  controller.OpenFile(capture);
  times.open = SecondsSince(start);
  start = Clock::now();
  controller.Write();
  times.write = SecondsSince(start);
  return times;
}

// The chooser returns the capture without showing a dialog. Any error box ends the process with
// status 1, so a failed run is never printed as a fast one. Only the two trigger() calls are
// timed; paints they leave pending are not counted.
Times TimeWindow(const std::string& capture) {
  TForm1 Form1(tavrik::DateTimeFormat::Iso8601());
  Form1.SetFileChooser([capture](const QString&) -> std::optional<std::string> { return capture; });
  Form1.SetErrorPresenter([](QMessageBox& box) {
    std::fprintf(stderr, "error: %s\n", qPrintable(box.text()));
    std::exit(1);
  });
  // The window is shown and its pending events are handled before the clock starts, so its first
  // paint is not part of Open.
  Form1.show();
  QApplication::processEvents();
  Times times;
  Clock::time_point start = Clock::now();
  Form1.OpenKSSfile1->trigger();
  times.open = SecondsSince(start);
  start = Clock::now();
  Form1.Writehexfile1->trigger();
  times.write = SecondsSince(start);
  return times;
}

}  // namespace

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  tavrik::ui::SetUpApplication(application);
  // With no count there are 3 runs; "0" or a non-number gives 1.
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;

  const tavrik::testing::ScratchDirectory directory;
  const std::optional<std::string> written = tavrik::bench::WriteBenchmarkCapture(directory);
  if (!written) return 1;
  const std::string& capture = *written;
  std::printf("capture: %ju bytes\n", std::uintmax_t(std::filesystem::file_size(capture)));

  Times best_core{1e9, 1e9};
  Times best_window{1e9, 1e9};
  for (int run = 1; run <= runs; ++run) {
    const Times core = TimeCore(capture);
    const Times window = TimeWindow(capture);
    std::printf("run %d: core open %.3f s + write %.3f s = %.3f s; window open %.3f s + write %.3f s = %.3f s\n",
                run, core.open, core.write, core.total(), window.open, window.write, window.total());
    if (core.total() < best_core.total()) best_core = core;
    if (window.total() < best_window.total()) best_window = window;
  }
  // Both window figures are divided by the core's open plus write. For example, a core run of 0.8
  // + 0.4 s and a window open of 1.5 s print 1.25.
  std::printf("best: core open+write %.3f s; window open %.3f s (%.2f x core), open+write %.3f s (%.2f x core)\n",
              best_core.total(), best_window.open, best_window.open / best_core.total(),
              best_window.total(), best_window.total() / best_core.total());
  // Leaves the scratch directory before `directory` goes out of scope.
  std::filesystem::current_path(directory.path().parent_path());
  return 0;
}
