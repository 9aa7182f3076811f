// Times the desktop program on the benchmark's 100 MB capture (about a
// million frames):
//   - Open in the main window, from the chosen file to the first frame
//     painted, against the decoder controller's Open alone in the same run;
//   - the frames window, from " Frames" to its table, summary and plots
//     painted;
//   - a zoom (mouse wheel) and a pan (drag) of the plots, to the plot
//     painted again.
//   tavrik_frames_benchmark [RUNS]
// Run it on a real X server (xvfb-run -a tavrik_frames_benchmark); without
// a display it falls back to the offscreen platform. Prints each run and
// the best of RUNS (3 by default).
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTableView>
#include <QWheelEvent>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Unit1.h"
#include "application_setup.h"
#include "benchmark_capture.h"
#include "frame_plots.h"
#include "frames_window.h"
#include "testing/scratch_directory.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(std::vector<QWidget*> widgets)
      : widgets_(std::move(widgets)), painted_(widgets_.size()) {
    for (QWidget* widget : widgets_) widget->installEventFilter(this);
  }

  void Reset() { std::fill(painted_.begin(), painted_.end(), false); }

  // Lets events in until every widget has painted since the last Reset.
  void WaitForAll() {
    while (std::find(painted_.begin(), painted_.end(), false) != painted_.end()) {
      QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      const auto found = std::find(widgets_.begin(), widgets_.end(), watched);
      if (found != widgets_.end())
        painted_[static_cast<std::size_t>(found - widgets_.begin())] = true;
    }
    return false;
  }

 private:
  std::vector<QWidget*> widgets_;
  std::vector<bool> painted_;
};

double CoreOpenMs(const std::string& capture) {
  tavrik::DecoderView view;  // no window
  tavrik::DecoderController controller(view, tavrik::DateTimeFormat::Iso8601());
  controller.Initialise();
  const Clock::time_point start = Clock::now();
  controller.OpenFile(capture);
  return MillisecondsSince(start);
}

struct WindowTimes {
  double open_ms = 0;           // choice of the file to the first frame painted
  double frames_window_ms = 0;  // " Frames" to the table, summary and plots painted
  double zoom_ms = 0;           // the slowest wheel zoom to the plot painted
  double pan_ms = 0;            // the slowest drag to the plot painted
};

// Sends `event` to the plot and waits for the plot's next paint.
double RedrawMs(QWidget& plot, PaintCounter& painted, QEvent& event) {
  painted.Reset();
  const Clock::time_point start = Clock::now();
  QApplication::sendEvent(&plot, &event);
  painted.WaitForAll();
  return MillisecondsSince(start);
}

WindowTimes TimeWindow(const std::string& capture) {
  WindowTimes times;
  Clock::time_point chosen;
  TForm1 Form1(tavrik::DateTimeFormat::Iso8601());
  Form1.SetFileChooser([&](const QString&) -> std::optional<std::string> {
    chosen = Clock::now();
    return capture;
  });
  Form1.SetErrorPresenter([](QMessageBox& box) {
    std::fprintf(stderr, "error: %s\n", qPrintable(box.text()));
    std::exit(1);
  });
  Form1.show();
  QApplication::processEvents();

  PaintCounter main_window({Form1.centralWidget()});
  Form1.OpenKSSfile1->trigger();
  main_window.Reset();  // the paints of the Open itself do not show the frame yet
  main_window.WaitForAll();
  times.open_ms = MillisecondsSince(chosen);

  FramesWindow& frames = *Form1.FramesWindow1;
  QWidget& plot = *frames.Plots1->Plot;
  PaintCounter frames_window({frames.Table1->viewport(), frames.Summary1->viewport(), &plot});
  const Clock::time_point asked = Clock::now();
  Form1.Frames1->trigger();
  frames_window.WaitForAll();
  times.frames_window_ms = MillisecondsSince(asked);

  // Zoom in step by step to a thousandth of the night, then out again,
  // with the pointer in the middle of the plot; pan at each step.
  PaintCounter plot_painted({&plot});
  const QPointF middle(plot.width() / 2.0, plot.height() / 3.0);
  const auto wheel = [&](int degrees_times_8) {
    QWheelEvent event(middle, plot.mapToGlobal(middle), {}, QPoint(0, degrees_times_8),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    return RedrawMs(plot, plot_painted, event);
  };
  const auto drag = [&] {
    QMouseEvent press(QEvent::MouseButtonPress, middle, plot.mapToGlobal(middle), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&plot, &press);
    const QPointF moved = middle + QPointF(plot.width() / 10.0, 0);
    QMouseEvent move(QEvent::MouseMove, moved, plot.mapToGlobal(moved), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    const double ms = RedrawMs(plot, plot_painted, move);
    QMouseEvent release(QEvent::MouseButtonRelease, moved, plot.mapToGlobal(moved), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&plot, &release);
    return ms;
  };
  for (const int direction : {120, -120}) {
    for (int step = 0; step < 12; ++step) {
      times.zoom_ms = std::max(times.zoom_ms, wheel(direction * 5));
      times.pan_ms = std::max(times.pan_ms, drag());
    }
  }
  Form1.close();
  return times;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    std::printf("no display: the offscreen platform instead of an X server\n");
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication application(argc, argv);
  tavrik::ui::SetUpApplication(application);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;

  const tavrik::testing::ScratchDirectory directory;
  const std::optional<std::string> written = tavrik::bench::WriteBenchmarkCapture(directory);
  if (!written) return 1;
  const std::string& capture = *written;
  std::printf("platform %s, capture %ju bytes\n", qPrintable(QApplication::platformName()),
              std::uintmax_t(std::filesystem::file_size(capture)));

  double best_core = 1e12;
  WindowTimes best{1e12, 1e12, 1e12, 1e12};
  for (int run = 1; run <= runs; ++run) {
    const double core = CoreOpenMs(capture);
    const WindowTimes window = TimeWindow(capture);
    std::printf(
        "run %d: core open %.0f ms; window open %.0f ms (%.2f x core); frames window %.0f ms; "
        "slowest zoom %.1f ms, pan %.1f ms\n",
        run, core, window.open_ms, window.open_ms / core, window.frames_window_ms, window.zoom_ms,
        window.pan_ms);
    best_core = std::min(best_core, core);
    best.open_ms = std::min(best.open_ms, window.open_ms);
    best.frames_window_ms = std::min(best.frames_window_ms, window.frames_window_ms);
    best.zoom_ms = std::min(best.zoom_ms, window.zoom_ms);
    best.pan_ms = std::min(best.pan_ms, window.pan_ms);
  }
  std::printf(
      "best: window open %.2f x core open (target 1.20); frames window %.0f ms (target 1000); "
      "zoom %.1f ms, pan %.1f ms (target 50)\n",
      best.open_ms / best_core, best.frames_window_ms, best.zoom_ms, best.pan_ms);
  std::filesystem::current_path(directory.path().parent_path());
  return 0;
}
