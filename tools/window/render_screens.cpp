// Renders the desktop program's windows to PNG files on the offscreen
// platform, for the documentation:
//   tavrik-render-screens SAMPLE.kss OUTPUT_DIRECTORY
// writes main-idle.png, main-frame.png (frame 2 of SAMPLE.kss, the picture
// of docs/main-window.png), frames.png (the frames window of a generated
// night of reception, kNightFrames frames from a satellite whose clock is
// years behind and drifts, its frame kNightSelected selected: the picture
// of docs/frames-window.png), main-no-telemetry.png, help.png and
// about.png. The file line shows SAMPLE.kss as given on the command line.
// The windows have their first look, on a 1920 x 1080 screen, whatever the
// settings of whoever draws them.
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPixmap>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "UpDown.h"
#include "frames_window.h"
#include "application_setup.h"
#include "capture/capture_builder.h"
#include "capture/capture_generator.h"
#include "frame_table_model.h"

namespace {

constexpr std::uint64_t kNightFrames = 50'000;
constexpr int kNightSelected = 30'000;

// kNightFrames frames of a clock 147,367,815.3 s behind, gaining 2.5 s a day.
bool WriteNight(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  tavrik::capture::GenerateCapture(
      {.seed = 7,
       .frames = kNightFrames,
       .onboard_clock = tavrik::capture::OnboardClock{-147'367'815'300, 2.5}},
      out);
  out.close();
  return static_cast<bool>(out);
}

// Another station's packet after a timestamp record: a capture without
// telemetry.
void WriteCaptureWithoutTelemetry(const std::string& path) {
  tavrik::capture::CaptureBuilder()
      .NumericTimestamp(1651316080667)
      .DataRecord(std::vector<std::uint8_t>{0x96, 0x70, 0x9A, 0x9A, 0x9E, 0x40, 0x60, 0x03, 0xF0})
      .WriteTo(path);
}

bool Save(QWidget& window, const QDir& directory, const char* name) {
  const QString path = directory.filePath(QLatin1String(name));
  if (!window.grab().save(path, "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  return true;
}

// The offscreen platform's screen, from a configuration file in `directory`.
QByteArray LargeScreenPlatform(const QTemporaryDir& directory) {
  const QString path = directory.filePath(QStringLiteral("screen.json"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return "offscreen";
  file.write(R"({"screens": [{"name": "Screen", "x": 0, "y": 0, "width": 1920, "height": 1080,
                "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  return "offscreen:configfile=" + QFile::encodeName(path);
}

}  // namespace

int main(int argc, char* argv[]) {
  const QTemporaryDir scratch;
  qputenv("QT_QPA_PLATFORM", LargeScreenPlatform(scratch));
  QApplication application(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SAMPLE.kss OUTPUT_DIRECTORY\n", argv[0]);
    return 2;
  }
  tavrik::ui::SetUpApplication(application);
  const std::string sample = argv[1];
  const QDir output(QString::fromLocal8Bit(argv[2]));
  if (!output.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "cannot make %s\n", argv[2]);
    return 1;
  }
  const std::string other_station = QFile::encodeName(scratch.filePath(QStringLiteral("other-station.kss"))).toStdString();
  WriteCaptureWithoutTelemetry(other_station);
  const std::string night = QFile::encodeName(scratch.filePath(QStringLiteral("night.kss"))).toStdString();
  if (!WriteNight(night)) {
    std::fprintf(stderr, "cannot write %s\n", night.c_str());
    return 1;
  }

  // Dates in ISO 8601, whatever the locale, so that the pictures do not
  // depend on who draws them.
  TForm1 Form1(tavrik::DateTimeFormat::Iso8601());
  TForm2 Form2(&Form1);
  TForm3 Form3(&Form1);
  Form1.SetSecondaryWindows(Form2, Form3);
  bool failed = false;
  Form1.SetErrorPresenter([&failed](QMessageBox& box) {
    std::fprintf(stderr, "error: %s\n", qPrintable(box.text()));
    failed = true;
  });
  const auto open = [&Form1](const std::string& path) {
    Form1.SetFileChooser([path](const QString&) -> std::optional<std::string> { return path; });
    Form1.OpenKSSfile1->trigger();
  };

  Form1.show();
  bool saved = Save(Form1, output, "main-idle.png");
  open(sample);
  Form1.UpDown1->upButton()->click();
  saved = saved && Save(Form1, output, "main-frame.png");
  open(night);
  Form1.Frames1->trigger();
  FramesWindow& frames = *Form1.FramesWindow1;
  frames.Table1->selectRow(frames.Model->RowOf(kNightSelected));
  saved = saved && Save(frames, output, "frames.png");
  Form1.FramesWindow1->close();
  open(other_station);
  saved = saved && Save(Form1, output, "main-no-telemetry.png");
  Form1.help->trigger();
  saved = saved && Save(Form3, output, "help.png");
  Form1.About1->trigger();
  saved = saved && Save(Form2, output, "about.png");
  return saved && !failed ? 0 : 1;
}
