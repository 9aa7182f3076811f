// The main window driven as a user would: menu entries, selector clicks and
// keys, dropped files, and the Help and About windows. The file dialog and
// the error box are replaced by recorders, so no test waits on a modal
// dialog; captures are made with the project's capture builder.
#include "Unit1.h"

#include <deque>
#include <filesystem>
#include <memory>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeySequence>
#include <QPalette>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QWindow>

#include "Unit2.h"
#include "Unit3.h"
#include "UpDown.h"
#include "application_setup.h"
#include "bevel_panel.h"
#include "modeless_window.h"
#include "open_file_dialog.h"
#include "capture/capture_builder.h"
#include "scratch_home.h"
#include "testing/scratch_directory.h"

namespace {

using tavrik::capture::CaptureBuilder;
using tavrik::capture::TelemetryFields;
namespace fs = std::filesystem;

// Object names of the six labels that show decoded telemetry. The look lists below are compared
// with VisibleControls, which sorts its names, so lists of more than one name go through Sorted
// before comparing.
const QStringList kFieldLabels = {"Label3", "Label7", "Label9", "Label8", "Label13", "Label15"};
// A capture of one frame adds the status, RX date, frame count and heading labels, but no prompt,
// frame number or selector, since there is nothing to step to.
const QStringList kOneFrameLook = kFieldLabels + QStringList{"Label5", "Label20", "Label4", "Label6"};
// With two or more frames, the prompt, the frame number and the selector are shown too.
const QStringList kSeveralFramesLook = kOneFrameLook + QStringList{"Label2", "Label1", "UpDown1"};
// The idle look shows only the logo, because VisibleControls leaves the file line out.
const QStringList kIdleLook = {"Image1"};
// A file that opens but holds no telemetry, or holds no bytes at all, shows only the status line.
const QStringList kStatusOnly = {"Label5"};

// Every field but the milliseconds is the same in each frame, so the expected texts in
// openShowsTheFirstFrame hold for any frame, and Label7 alone tells the frames apart.
TelemetryFields Fields(std::uint16_t milliseconds) {
  return {.milliseconds = milliseconds, .onboard_time = 0x626D1234, .solar_current = 200,
          .system_current = 300, .battery_voltage = 4000, .pa_temperature = 250};
}

// Frame n has n milliseconds, shown as "+n ms" in Label7.
CaptureBuilder Frames(int count) {
  CaptureBuilder capture;
  for (int n = 1; n <= count; ++n) {
    // Each frame is one timestamp record and one telemetry record. The timestamps are a fixed base
    // plus 1000 times n, so no two frames share one.
    capture.NumericTimestamp(0x01807A1BC0DB + 1000 * n).Telemetry(Fields(std::uint16_t(n)));
  }
  return capture;
}

// Copies the builder's bytes into a QByteArray, for writing capture files and for the data columns
// of the table-driven tests.
QByteArray Bytes(const CaptureBuilder& capture) {
  const std::vector<std::uint8_t>& bytes = capture.Bytes();
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// Switches the process's working directory for its own lifetime and restores the previous one when
// destroyed. The program writes its .HEX files there, so the tests can find them in run_dir.
class CurrentDirectory {
 public:
  explicit CurrentDirectory(const fs::path& directory) : previous_(fs::current_path()) {
    fs::current_path(directory);
  }
  ~CurrentDirectory() { fs::current_path(previous_); }

 private:
  fs::path previous_;
};

// Copies what the error presenter was shown, because the QMessageBox belongs to the caller and is
// gone once the presenter returns.
struct ErrorBox {
  QString caption;
  QString text;
  QString informative_text;
  QMessageBox::Icon icon;
  QMessageBox::StandardButtons buttons;
};

// The three windows as the program makes them, with the decoder directory
// a scratch directory, a scripted file dialog and a recording error box.
class Program {
 public:
  // Members are built in declaration order, not initializer order: settings, run_dir, files, the
  // recorders, then in_run_dir_, Form1, Form2 and Form3. So the directory exists before it becomes
  // current, and the windows are made inside it. The default ISO 8601 format keeps the asserted
  // date texts independent of the user's locale.
  explicit Program(tavrik::DateTimeFormat format = tavrik::DateTimeFormat::Iso8601())
      : in_run_dir_(run_dir.path()), Form1(std::move(format)) {
    // Each dialog consumes the answer queued at the front, so every Open needs exactly one queued
    // answer. The filter it was asked with is kept for checking.
    Form1.SetFileChooser([this](const QString& filter) {
      filters << filter;
      std::optional<std::string> answer = answers.front();
      answers.pop_front();
      return answer;
    });
    // Records the box instead of running it, so no test blocks in a modal event loop.
    Form1.SetErrorPresenter([this](QMessageBox& box) {
      boxes.push_back({box.windowTitle(), box.text(), box.informativeText(), box.icon(),
                       box.standardButtons()});
    });
    // Makes Help and About show this program's Form3 and Form2, which the tests inspect.
    Form1.SetSecondaryWindows(Form2, Form3);
    // The window must be shown, because isVisible is false for the children of a hidden window and
    // VisibleControls would then report nothing.
    Form1.show();
  }

  // Writes the capture under the files scratch directory. The returned path is what the tests open
  // and compare with the file line.
  std::string File(const std::string& name, const QByteArray& bytes) {
    return files.WriteFile(name, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                           std::size_t(bytes.size())));
  }

  // "Open .KSS file", with the dialog answering `path` (cancelling if none).
  void Open(std::optional<std::string> path) {
    // The answer is queued before the trigger, because the chooser runs synchronously inside the
    // trigger and pops it there.
    answers.push_back(std::move(path));
    Form1.OpenKSSfile1->trigger();
  }

  QStringList VisibleControls() const {
    QStringList names;
    // Only direct children of the central widget are listed. The file line is left out so that the
    // looks name only the controls that come and go, and the names are sorted so that widget order
    // doesn't matter.
    for (const QWidget* control : Form1.centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (control != Form1.Edit1 && control->isVisible()) names << control->objectName();
    }
    names.sort();
    return names;
  }

  // Declared first, so it is made before any window reads the program's settings and outlives them
  // all. The recent-files and window-place tests rely on starting from these settings.
  const tavrik::ui::testing::FreshProgramSettings fresh_settings;
  const tavrik::testing::ScratchDirectory run_dir;  // the decoder directory
  // A directory apart from run_dir, so that captures and the .HEX files written from them never
  // share a folder.
  const tavrik::testing::ScratchDirectory files;
  std::deque<std::optional<std::string>> answers;
  QStringList filters;
  std::vector<ErrorBox> boxes;

 private:
  // Declared after run_dir and before Form1, so the working directory is switched while the
  // directory exists and before the main window is made. It is restored only after the windows are
  // destroyed.
  CurrentDirectory in_run_dir_;

 public:
  TForm1 Form1;
  // Given the main window as parent. Declared after it, so both are destroyed before it.
  TForm2 Form2{&Form1};
  TForm3 Form3{&Form1};
};

// Whether `window` is centred on `centre`, give or take its frame, which
// the window system adds around the placed window.
bool CentredOn(const QWidget& window, QPoint centre) {
  // The window-system frame is the difference between the framed and unframed sizes. For example,
  // a frame adding 8 pixels of width and 31 of height allows an offset of up to 41 in Manhattan
  // distance.
  const QSize frame = window.frameGeometry().size() - window.size();
  // The Manhattan length sums the horizontal and vertical offsets, so the tolerance covers the
  // frame being split unevenly between sides.
  const int off_centre = (window.geometry().center() - centre).manhattanLength();
  return off_centre <= frame.width() + frame.height() + 2;
}

// Takes a copy, so the constant look lists stay untouched.
QStringList Sorted(QStringList names) {
  names.sort();
  return names;
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Sets up the application once, before any test function runs.
  void initTestCase() { tavrik::ui::SetUpApplication(*qApp); }
  // A new Program for each test function and each data row, so settings, windows and scratch
  // directories never carry over between tests.
  void init() { program_ = std::make_unique<Program>(); }
  // Destroys the windows and restores the working directory before the next init.
  void cleanup() { program_.reset(); }

  void startsIdle() {
    TForm1& Form1 = program_->Form1;
    QCOMPARE(Form1.Edit1->text(), QString());
    QVERIFY(Form1.Edit1->isReadOnly());
    QCOMPARE(program_->VisibleControls(), kIdleLook);
    QVERIFY(!Form1.Writehexfile1->isEnabled());
    QVERIFY(Form1.OpenKSSfile1->isEnabled());

    QCOMPARE(Form1.windowTitle(), QStringLiteral("  TAVRIK  Simple beacon decoder    v1.1     by  ZORVAK"));
    QStringList bar;
    for (const QAction* entry : Form1.MainMenu1->actions()) bar << entry->text();
    QCOMPARE(bar, (QStringList{" File", " Help", " About", " Frames"}));
    QVERIFY2(Form1.Frames1->isEnabled(), "a live reception can start with no capture");
    QStringList file;
    // Only visible entries are listed, so the recent-files submenu, hidden while nothing has been
    // opened, is not in the expected list.
    for (const QAction* entry : Form1.File1->actions()) {
      if (entry->isVisible()) file << entry->text();
    }
    QCOMPARE(file, (QStringList{"Open .KSS file", "Write .HEX file", "Exit"}));
  }

  void windowHasFixedSizeAndIsCentred() {
    TForm1& Form1 = program_->Form1;
    // The client area is 564 by 290 pixels and starts just below the menu bar. Equal minimum and
    // maximum sizes mean the user cannot resize the window.
    QCOMPARE(Form1.centralWidget()->geometry(), QRect(QPoint(0, Form1.MainMenu1->height()), QSize(564, 290)));
    QCOMPARE(Form1.minimumSize(), Form1.maximumSize());
    QCOMPARE(Form1.size(), QSize(564, 290 + Form1.MainMenu1->height()));
    QVERIFY(!(Form1.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(Form1.windowFlags() & Qt::WindowMinimizeButtonHint);
    // Checked against the screen's available area, with the frame tolerance of CentredOn.
    QVERIFY(CentredOn(Form1, Form1.screen()->availableGeometry().center()));
  }

  void openShowsWhatTheFileHolds_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");  // null: the file does not exist
    QTest::addColumn<QStringList>("visible");
    QTest::addColumn<QString>("status");    // Label5; "PATH" stands for the file's path
    QTest::addColumn<QString>("frames");    // Label4
    QTest::addColumn<bool>("write");
    QTest::addColumn<QString>("error");

    // Three whole frames followed by bytes that end inside a record.
    CaptureBuilder cut = Frames(3);
    cut.Raw(std::vector<std::uint8_t>{0xC0, 0x00, 0x01});
    // A capture that holds only a data record after its timestamp, and no telemetry.
    const CaptureBuilder other =
        CaptureBuilder().NumericTimestamp(1).DataRecord(std::vector<std::uint8_t>{1, 2, 3});

    QTest::newRow("several frames") << "pass.kss" << Bytes(Frames(3)) << kSeveralFramesLook
                                    << " Telemetry data " << " This file contains  3  frames" << true << "";
    QTest::newRow("one frame") << "one.kss" << Bytes(Frames(1)) << kOneFrameLook << " Telemetry data "
                               << " This file contains  1  frame" << true << "";
    QTest::newRow("no telemetry") << "other.kss" << Bytes(other) << kStatusOnly
                                  << "  This KSS file is not TAVRIK telemetry !  " << "" << false << "";
    // QByteArray("") is empty but not null, so an empty file is written, unlike the missing-file
    // row.
    QTest::newRow("empty file") << "empty.kss" << QByteArray("") << kStatusOnly
                                << "PATH   is not a valid file !" << "" << false << "";
    // The frames before the cut, as a whole capture of them shows them.
    QTest::newRow("ends inside a record") << "cut.kss" << Bytes(cut) << kSeveralFramesLook << " Telemetry data "
                                          << " This file contains  3  frames" << true
                                          << "Read beyond end of file.";
    QTest::newRow("missing file") << "missing.kss" << QByteArray() << kIdleLook << "" << "" << false
                                  << "File not found.";
  }

  void openShowsWhatTheFileHolds() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, visible);
    QFETCH(QString, status);
    QFETCH(QString, frames);
    QFETCH(bool, write);
    QFETCH(QString, error);
    Program& program = *program_;
    // A null byte array leaves the file unwritten, giving a path in the scratch directory that
    // doesn't exist.
    const std::string path = bytes.isNull() ? (program.files.path() / name.toStdString()).string()
                                            : program.File(name.toStdString(), bytes);

    program.Open(path);

    const TForm1& Form1 = program.Form1;
    QCOMPARE(program.filters, QStringList{"Kiss files (*.kss) (*.[kK][sS][sS])"});
    QCOMPARE(program.VisibleControls(), Sorted(visible));
    QCOMPARE(Form1.Edit1->text(), QString::fromStdString(path));
    QCOMPARE(Form1.Writehexfile1->isEnabled(), write);
    // Replaces PATH with the actual path, since the status line of an empty file names the file
    // itself.
    if (!status.isEmpty()) QCOMPARE(Form1.Label5->text(), status.replace("PATH", QString::fromStdString(path)));
    if (!frames.isEmpty()) QCOMPARE(Form1.Label4->text(), frames);
    if (error.isEmpty()) {
      QCOMPARE(program.boxes.size(), std::size_t(0));
    } else {
      QCOMPARE(program.boxes.size(), std::size_t(1));
      const ErrorBox& box = program.boxes.front();
      QCOMPARE(box.text, error);
      // The box's detail is the absolute path. fs::absolute resolves against the current
      // directory, which in_run_dir_ has set.
      QCOMPARE(box.informative_text, QString::fromStdString(fs::absolute(path).string()));
      QCOMPARE(box.caption, QStringLiteral("TAVRIK Simple beacon decoder"));
      QCOMPARE(box.icon, QMessageBox::Critical);
      QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
  }

  // Every expected text comes from Fields(1) and the first timestamp, formatted with the Program's
  // ISO 8601 default.
  void openShowsTheFirstFrame() {
    Program& program = *program_;
    program.Open(program.File("pass.kss", Bytes(Frames(3))));
    const TForm1& Form1 = program.Form1;
    QCOMPARE(Form1.Label1->text(), QStringLiteral("1"));
    QCOMPARE(Form1.Label2->text(), QStringLiteral(" Choose the frame to be decoded:"));
    QCOMPARE(Form1.Label6->text(), QStringLiteral(" Decoded data : "));
    QCOMPARE(Form1.Label7->text(), QStringLiteral("+1 ms"));
    QCOMPARE(Form1.Label20->text(), QStringLiteral(" RX date: 2022-04-30 10:54:41 UTC"));
    QCOMPARE(Form1.Label3->text(), QStringLiteral(" On-board unix time : 2022-04-30 10:40:52"));
    QCOMPARE(Form1.Label9->text(), QStringLiteral(" Battery voltage:   4.000 V"));
    QCOMPARE(Form1.Label8->text(), QStringLiteral(" Total system current:  300 mA"));
    QCOMPARE(Form1.Label13->text(), QStringLiteral(" Total solar panel current:  200 mA"));
    QCOMPARE(Form1.Label15->text(), QStringLiteral(" PA temperature:  25.0 \u00B0C  "));
    QCOMPARE(Form1.UpDown1->position(), 1);
  }

  // 150 frames: more than the selector's first upper bound of 100, which
  // only becomes the frame count with the first selection.
  void selectorAndKeysStepToBothEnds() {
    Program& program = *program_;
    program.Open(program.File("long.kss", Bytes(Frames(150))));
    TForm1& Form1 = program.Form1;
    // Arrow clicks go to the selector's buttons. Keys go either to the file line or to the window,
    // and both routes must reach the window's frame keys.
    enum Input { kUpArrow, kDownArrow, kKeyToFileLine, kKeyToWindow };
    const struct {
      Input input;
      int key_or_clicks;
      int frame;
    } steps[] = {
        {kKeyToFileLine, Qt::Key_End, 150},    {kKeyToFileLine, Qt::Key_Home, 1},
        {kDownArrow, 1, 1},                    {kKeyToWindow, Qt::Key_PageUp, 11},
        {kUpArrow, 139, 150},                  {kUpArrow, 1, 150},
        {kKeyToWindow, Qt::Key_Up, 150},       {kKeyToFileLine, Qt::Key_PageUp, 150},
        {kKeyToFileLine, Qt::Key_Down, 149},   {kDownArrow, 148, 1},
        {kKeyToFileLine, Qt::Key_PageDown, 1}, {kKeyToFileLine, Qt::Key_Up, 2},
        {kKeyToWindow, Qt::Key_PageDown, 1},   {kKeyToFileLine, Qt::Key_Down, 1},
    };
    // Trace of the steps: End goes to 150, Home to 1, and Down stays at 1. Page Up moves ten, so 1
    // becomes 11. 139 up clicks reach 150, and up, Up and Page Up stay there. Down gives 149, 148
    // down clicks reach 1, and Page Down stays at 1. Up gives 2, Page Down from 2 is clamped to 1,
    // and Down stays at 1.
    for (const auto& step : steps) {
      switch (step.input) {
        case kUpArrow:
        case kDownArrow:
          for (int i = 0; i < step.key_or_clicks; ++i) {
            TUpDown* selector = Form1.UpDown1;
            QTest::mouseClick(step.input == kUpArrow ? selector->upButton() : selector->downButton(),
                              Qt::LeftButton);
          }
          break;
        case kKeyToFileLine:
          QTest::keyClick(Form1.Edit1, Qt::Key(step.key_or_clicks));
          break;
        case kKeyToWindow:
          QTest::keyClick(&Form1, Qt::Key(step.key_or_clicks));
          break;
      }
      // Each step checks the number label, the frame's own milliseconds and the selector position,
      // so a stale display after a clamped step would fail.
      const QString frame = QString::number(step.frame);
      QCOMPARE(Form1.Label1->text(), frame);
      QCOMPARE(Form1.Label7->text(), "+" + frame + " ms");
      QCOMPARE(Form1.UpDown1->position(), step.frame);
    }
    // Reaching 150 already proves the selector's bound grew past its first 100.
    QCOMPARE(Form1.UpDown1->maximum(), 150);
    QCOMPARE(program.boxes.size(), std::size_t(0));
  }

  void keysSelectNothingWithoutTheSelector_data() {
    QTest::addColumn<bool>("cancel_after_open");
    QTest::addColumn<int>("frame_count");
    QTest::newRow("one frame") << false << 1;
    // Cancelling a second Open returns to the idle look, although the capture is kept for Write.
    QTest::newRow("idle after a cancelled Open") << true << 3;
  }

  void keysSelectNothingWithoutTheSelector() {
    QFETCH(bool, cancel_after_open);
    QFETCH(int, frame_count);
    Program& program = *program_;
    program.Open(program.File("pass.kss", Bytes(Frames(frame_count))));
    // The cancelled dialog receives the empty answer queued here.
    if (cancel_after_open) program.Open(std::nullopt);
    TForm1& Form1 = program.Form1;
    const QStringList look = program.VisibleControls();
    // Each key would move off frame 1 if a selector were in use. With one frame or the idle look,
    // the first frame's text and the look stay as they were.
    for (const Qt::Key key : {Qt::Key_End, Qt::Key_Up, Qt::Key_PageUp}) {
      QTest::keyClick(Form1.Edit1, key);
      QCOMPARE(Form1.Label7->text(), QStringLiteral("+1 ms"));
      QCOMPARE(program.VisibleControls(), look);
    }
  }

  // After a cancelled Open the look is idle, but Write stays enabled and the file line still names
  // the earlier capture.
  void cancelAfterOpenKeepsTheFileForWrite() {
    Program& program = *program_;
    const std::string path = program.File("pass.kss", Bytes(Frames(3)));
    program.Open(path);
    program.Open(std::nullopt);
    const TForm1& Form1 = program.Form1;
    QCOMPARE(program.VisibleControls(), kIdleLook);
    QVERIFY(Form1.Writehexfile1->isEnabled());
    QCOMPARE(Form1.Edit1->text(), QString::fromStdString(path));
  }

  // After a file that cannot be opened: the idle look, the path in the
  // file line, nothing to step to, and Write still writes the capture
  // opened before.
  void fileThatCannotBeOpenedLeavesTheIdleLook() {
    Program& program = *program_;
    program.Open(program.File("pass.kss", Bytes(Frames(3))));
    const std::string missing = (program.files.path() / "missing.kss").string();
    program.Open(missing);
    TForm1& Form1 = program.Form1;
    QCOMPARE(program.boxes.size(), std::size_t(1));
    QCOMPARE(program.boxes.front().text, QStringLiteral("File not found."));
    QCOMPARE(program.VisibleControls(), kIdleLook);
    QCOMPARE(Form1.Edit1->text(), QString::fromStdString(missing));
    // Each key goes both to the file line and to the window, so neither route may select a frame
    // from the capture opened before.
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_End, Qt::Key_PageUp, Qt::Key_Down}) {
      QTest::keyClick(Form1.Edit1, key);
      QTest::keyClick(&Form1, key);
    }
    QCOMPARE(program.boxes.size(), std::size_t(1));  // no key selected a frame
    QCOMPARE(program.VisibleControls(), kIdleLook);
    QVERIFY(Form1.Writehexfile1->isEnabled());
    Form1.Writehexfile1->trigger();
    // The .HEX file is named after the earlier capture, which failed to open nothing away, and is
    // written to the decoder directory. It has one line per frame.
    const std::vector<std::uint8_t> hex = tavrik::testing::ReadFileBytes(program.run_dir.path() / "pass.HEX");
    QCOMPARE(std::count(hex.begin(), hex.end(), '\n'), 3);
  }

  // A capture cut off inside a record steps and writes as a whole capture
  // of the frames before the cut.
  void cutOffCaptureStepsAndWritesItsFrames() {
    Program& program = *program_;
    // Four whole frames before the cut, so the selector's bound becomes 4 and Write gives four
    // lines.
    CaptureBuilder cut = Frames(4);
    cut.Raw(std::vector<std::uint8_t>{0xC0, 0x00, 0x01});
    program.Open(program.File("cut.kss", Bytes(cut)));
    TForm1& Form1 = program.Form1;
    QCOMPARE(program.boxes.size(), std::size_t(1));
    QCOMPARE(program.boxes.front().text, QStringLiteral("Read beyond end of file."));
    QCOMPARE(Form1.Label1->text(), QStringLiteral("1"));
    QCOMPARE(Form1.Label7->text(), QStringLiteral("+1 ms"));
    QCOMPARE(Form1.UpDown1->position(), 1);
    QCOMPARE(Form1.UpDown1->maximum(), 4);
    QTest::mouseClick(Form1.UpDown1->upButton(), Qt::LeftButton);
    QCOMPARE(Form1.Label1->text(), QStringLiteral("2"));
    QCOMPARE(Form1.Label7->text(), QStringLiteral("+2 ms"));
    // End jumps to the last whole frame, and the up button is then disabled at the selector's
    // maximum.
    QTest::keyClick(&Form1, Qt::Key_End);
    QCOMPARE(Form1.Label7->text(), QStringLiteral("+4 ms"));
    QVERIFY(!Form1.UpDown1->upButton()->isEnabled());
    // Stepping through the frames reports nothing further; only the Open reported the cut.
    QCOMPARE(program.boxes.size(), std::size_t(1));
    Form1.Writehexfile1->trigger();
    const std::vector<std::uint8_t> hex = tavrik::testing::ReadFileBytes(program.run_dir.path() / "cut.HEX");
    QCOMPARE(std::count(hex.begin(), hex.end(), '\n'), 4);
  }

  // A frame that ends before one of its fields, or that has no timestamp
  // record of its own, shows none of the frame before's texts there.
  void frameShowsOnlyItsOwnValues() {
    Program& program = *program_;
    // A second telemetry frame is cut to 43 bytes, ending before its battery voltage field.
    std::vector<std::uint8_t> short_frame = tavrik::capture::TelemetryFrameBytes(Fields(2));
    short_frame.resize(43);  // ends before its battery voltage
    CaptureBuilder capture = Frames(1);
    // Added as a data record with no timestamp record of its own before it.
    capture.DataRecord(short_frame);
    program.Open(program.File("short.kss", Bytes(capture)));
    TForm1& Form1 = program.Form1;
    // Frame 1 shows its full battery text first, so a leftover would show after the step.
    QCOMPARE(Form1.Label9->text(), QStringLiteral(" Battery voltage:   4.000 V"));
    QTest::keyClick(&Form1, Qt::Key_Up);
    QCOMPARE(program.boxes.size(), std::size_t(1));
    // Decoding the short frame reports this error once. The frame is shown anyway with what it
    // holds.
    QCOMPARE(program.boxes.front().text, QStringLiteral("'$' is not a valid integer value."));
    QCOMPARE(Form1.Label1->text(), QStringLiteral("2"));
    QCOMPARE(Form1.Label7->text(), QStringLiteral("+2 ms"));
    // Frame 2 has no timestamp record, so the RX date is blank rather than frame 1's.
    QCOMPARE(Form1.Label20->text(), QString());
    // The fields after the cut are blank, while the milliseconds inside the 43 bytes still show.
    for (QLabel* const label : {Form1.Label9, Form1.Label8, Form1.Label13, Form1.Label15}) {
      QCOMPARE(label->text(), QString());
    }
    QCOMPARE(program.VisibleControls(), Sorted(kSeveralFramesLook));
  }

  void writeMakesTheHexFileInTheDecoderDirectory() {
    Program& program = *program_;
    program.Open(program.File("pass.kss", Bytes(Frames(3))));
    program.Form1.Writehexfile1->trigger();
    // The file line names the .HEX file being written: the capture's name with its extension
    // replaced.
    QCOMPARE(program.Form1.Edit1->text(), QStringLiteral(" Writing pass.HEX"));
    // Written in the decoder directory, run_dir, not in the capture's folder.
    const std::vector<std::uint8_t> hex = tavrik::testing::ReadFileBytes(program.run_dir.path() / "pass.HEX");
    QCOMPARE(std::count(hex.begin(), hex.end(), '\n'), 3);
    QCOMPARE(program.boxes.size(), std::size_t(0));
  }

  void failedWriteIsReportedAndLeavesTheWindow() {
    Program& program = *program_;
    const std::string path = program.File("pass.kss", Bytes(Frames(3)));
    program.Open(path);
    // A directory in the way of the .HEX file.
    fs::create_directory(program.run_dir.path() / "pass.HEX");
    program.Form1.Writehexfile1->trigger();
    QCOMPARE(program.boxes.size(), std::size_t(1));
    QCOMPARE(program.boxes.front().text, QStringLiteral("File access denied."));
    QCOMPARE(program.boxes.front().informative_text,
             QString::fromStdString((program.run_dir.path() / "pass.HEX").string()));
    // After the failure the file line goes back to the capture path, and the look is unchanged.
    QCOMPARE(program.Form1.Edit1->text(), QString::fromStdString(path));
    QCOMPARE(program.VisibleControls(), Sorted(kSeveralFramesLook));

    program.Open(program.File("one.kss", Bytes(Frames(1))));  // and the program goes on
    QCOMPARE(program.VisibleControls(), Sorted(kOneFrameLook));
  }

  void droppedFileIsOpened_data() {
    QTest::addColumn<QStringList>("names");  // captures made for the drag
    QTest::addColumn<bool>("local");
    QTest::addColumn<bool>("opened");
    QTest::newRow(".kss") << QStringList{"pass.kss"} << true << true;
    QTest::newRow(".KSS") << QStringList{"PASS.KSS"} << true << true;
    QTest::newRow("other extension") << QStringList{"pass.hex"} << true << false;
    QTest::newRow("two files") << QStringList{"a.kss", "b.kss"} << true << false;
    QTest::newRow("not a local file") << QStringList{"pass.kss"} << false << false;
  }

  void droppedFileIsOpened() {
    QFETCH(QStringList, names);
    QFETCH(bool, local);
    QFETCH(bool, opened);
    QList<QUrl> urls;
    for (const QString& name : names) {
      const QString path = QString::fromStdString(program_->File(name.toStdString(), Bytes(Frames(3))));
      // A non-local URL is built from the same path under a web scheme, so only locality differs
      // from the accepted rows.
      urls << (local ? QUrl::fromLocalFile(path) : QUrl("https://example.org" + path));
    }
    TForm1& Form1 = program_->Form1;
    QMimeData data;
    data.setUrls(urls);
    const QPointF inside(200, 150);
    // The drag is accepted only for exactly one local file ending in .kss in any letter case. A
    // rejected drag ends the row.
    QDragEnterEvent enter(inside.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Form1, &enter);
    QCOMPARE(enter.isAccepted(), opened);
    if (!opened) return;

    QDropEvent drop(inside, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Form1, &drop);
    QVERIFY(drop.isAccepted());
    // QTRY_COMPARE keeps polling, which allows the capture to be opened after the drop event has
    // been handled.
    QTRY_COMPARE(program_->VisibleControls(), Sorted(kSeveralFramesLook));
    QCOMPARE(Form1.Edit1->text(), urls.front().toLocalFile());
    // A dropped file is opened directly, so the chooser recorded no filter.
    QVERIFY(program_->filters.isEmpty());  // no file dialog
  }

  void helpAndAboutOpenOnceCentredOnTheMainWindow_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("window");
    QTest::newRow("Help") << "help" << "Form3";
    QTest::newRow("About") << "About1" << "Form2";
  }

  void helpAndAboutOpenOnceCentredOnTheMainWindow() {
    QFETCH(QString, entry);
    QFETCH(QString, window);
    TForm1& Form1 = program_->Form1;
    QAction* action = Form1.findChild<QAction*>(entry);
    QVERIFY(action != nullptr);
    // Triggering twice must not make a second window. Exactly one visible top-level window of that
    // object name is expected.
    for (int i = 0; i < 2; ++i) action->trigger();
    QWidgetList shown;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->objectName() == window && widget->isVisible()) shown << widget;
    }
    QCOMPARE(shown.size(), 1);
    QVERIFY(!shown.front()->isModal());
    // Centred on the main window, not the screen, with the same frame tolerance.
    QVERIFY(CentredOn(*shown.front(), Form1.geometry().center()));
    QVERIFY(Form1.isVisible());
  }

  void helpTextIsRewrittenOnlyAfterClosing() {
    Program& program = *program_;
    program.Form1.help->trigger();
    // The help text as first shown, kept to compare after reopening.
    const QString help = program.Form3.Memo1->toPlainText();
    program.Form3.Memo1->setPlainText(QStringLiteral("typed by the user"));

    // While Help is open, triggering it again keeps what the user typed.
    program.Form1.help->trigger();
    QCOMPARE(program.Form3.Memo1->toPlainText(), QStringLiteral("typed by the user"));

    program.Form3.close();
    // Once closed and reopened, the text is rewritten to the original help.
    program.Form1.help->trigger();
    QCOMPARE(program.Form3.Memo1->toPlainText(), help);
  }

  void helpAndAboutBelongToTheMainWindowAndCloseWithEscape() {
    Program& program = *program_;
    for (QWidget* window : {static_cast<QWidget*>(&program.Form2), static_cast<QWidget*>(&program.Form3)}) {
      // The window's handle names the main window as its transient parent, which keeps it in front
      // of the main window.
      tavrik::ui::ShowModeless(*window, program.Form1);
      QVERIFY(QTest::qWaitForWindowExposed(window));
      QCOMPARE(window->windowHandle()->transientParent(), program.Form1.windowHandle());
      QVERIFY(window->windowFlags() & Qt::WindowCloseButtonHint);
      window->activateWindow();
      // Escape sent to the active window hides it; QTRY waits for the close to be processed.
      QTest::keyClick(window, Qt::Key_Escape);
      QTRY_VERIFY(window->isHidden());
    }
  }

  void aboutTextsAreDarkOnItsWhitePanelWhateverThePalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::WindowText, QColor(0xF0, 0xF0, 0xF0));
    const QPalette before = QApplication::palette();
    // A dark application palette is set before the About window is made, so that it would inherit
    // light text if it didn't set its own colours.
    QApplication::setPalette(dark);
    TForm2 about;
    for (const QLabel* text : {about.StaticText1, about.StaticText3}) {
      QCOMPARE(text->palette().color(QPalette::WindowText), QColor(Qt::black));
    }
    QCOMPARE(about.Panel1->palette().color(QPalette::Window), QColor(Qt::white));
    QApplication::setPalette(before);
  }

  // QFontInfo reports the family actually resolved on this system, not the one requested.
  void helpBoxHasArialMetrics() {
    // Liberation Sans stands in for Arial, with its metrics, so that the
    // help lines wrap where they were written to.
    QCOMPARE(QFontInfo(program_->Form3.Memo1->font()).family(), QStringLiteral("Liberation Sans"));
  }

  void menuEntriesHaveKeys_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("Open") << "OpenKSSfile1" << QKeySequence(Qt::CTRL | Qt::Key_O);
    QTest::newRow("Write") << "Writehexfile1" << QKeySequence(Qt::CTRL | Qt::Key_S);
    QTest::newRow("Exit") << "Exit1" << QKeySequence(Qt::CTRL | Qt::Key_Q);
    QTest::newRow("Help") << "help" << QKeySequence(Qt::Key_F1);
    QTest::newRow("Go to frame") << "GoToFrame1" << QKeySequence(Qt::CTRL | Qt::Key_G);
  }

  // Ctrl+G asks for a frame, 1 to the last, and shows it; with no frame
  // shown it asks nothing.
  void ctrlGGoesToAFrame_data() {
    // The asker gets the last frame and the one shown. An answer of 0 stands for a cancelled
    // dialog.
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("answer");  // 0: cancelled
    QTest::addColumn<QString>("shown");
    QTest::newRow("no capture") << 0 << 2 << QString();
    QTest::newRow("a frame") << 3 << 2 << "2";
    QTest::newRow("cancelled") << 3 << 0 << "1";
    QTest::newRow("the last of many") << 150 << 150 << "150";
  }

  void ctrlGGoesToAFrame() {
    QFETCH(int, frames);
    QFETCH(int, answer);
    QFETCH(QString, shown);
    Program& program = *program_;
    TForm1& Form1 = program.Form1;
    QList<QPair<int, int>> asked;  // the last frame and the one shown
    // Records each question and answers with the row's frame or with nothing.
    Form1.SetFrameNumberAsker([&](std::int32_t last, std::int32_t current) {
      asked << qMakePair(int(last), int(current));
      return answer > 0 ? std::optional<std::int32_t>(answer) : std::nullopt;
    });
    // The no-capture row opens nothing, so GoToFrame1 stays disabled and the asker must never be
    // called.
    if (frames > 0) program.Open(program.File("pass.kss", Bytes(Frames(frames))));
    QCOMPARE(Form1.GoToFrame1->isEnabled(), frames > 0);
    Form1.activateWindow();
    // The window must be active for its keyboard shortcut to fire.
    QVERIFY(QTest::qWaitForWindowActive(&Form1));
    QTest::keyClick(&Form1, Qt::Key_G, Qt::ControlModifier);
    // Right after an Open, frame 1 is shown, so each question made is (frame count, 1).
    QCOMPARE(asked, frames > 0 ? (QList<QPair<int, int>>{{frames, 1}}) : (QList<QPair<int, int>>{}));
    // Only captures with several frames show the frame number label, so the check is limited to
    // them.
    if (frames > 1) QCOMPARE(Form1.Label1->text(), shown);
    QCOMPARE(program.boxes.size(), std::size_t(0));
  }

  void menuEntriesHaveKeys() {
    QFETCH(QString, entry);
    QFETCH(QKeySequence, keys);
    const QAction* action = program_->Form1.findChild<QAction*>(entry);
    QVERIFY(action != nullptr);
    QCOMPARE(action->shortcut(), keys);
  }

  // The arrows stand after the widest number of the capture, so that
  // clicks land on them whatever frame is shown.
  void selectorArrowsStayPut_data() {
    // With 60 frames the arrows keep their place in the grid. With 12345, five digits need more
    // room, so the arrows stand further right.
    QTest::addColumn<int>("frames");
    QTest::addColumn<QList<int>>("shown");
    QTest::addColumn<bool>("pushed");  // right of their place in the grid
    QTest::newRow("two digits fit") << 60 << QList<int>{1, 9, 10, 59, 60} << false;
    QTest::newRow("five digits need room")
        << 12345 << QList<int>{1, 9, 10, 99, 100, 999, 1000, 9999, 10000, 12345} << true;
  }

  void selectorArrowsStayPut() {
    QFETCH(int, frames);
    QFETCH(QList<int>, shown);
    QFETCH(bool, pushed);
    Program& program = *program_;
    program.Open(program.File("long.kss", Bytes(Frames(frames))));
    TForm1& Form1 = program.Form1;
    const QPoint place = Form1.UpDown1->pos();
    // The arrows keep the grid's row whatever their horizontal place.
    QCOMPARE(place.y(), 88);
    // Even pushed right, the arrows end within the 564-pixel client width.
    QVERIFY(Form1.UpDown1->geometry().right() < 564);
    QCOMPARE(place.x() > 496, pushed);
    for (const int frame : shown) {
      // calcula is called directly so that every width of number is shown, including the widest.
      Form1.calcula(frame);
      QCOMPARE(Form1.Label1->text(), QString::number(frame));
      QCOMPARE(Form1.UpDown1->pos(), place);
      // The number's right edge plus the 4-pixel gap stays left of the arrows for every number
      // width.
      QVERIFY(Form1.Label1->geometry().right() + 4 < place.x());
      // The next click lands on the arrow where the last one did.
      if (frame < frames) {
        // Clicking where the up arrow was before advances by one, proving the arrows did not move
        // under the pointer.
        QTest::mouseClick(Form1.UpDown1->upButton(), Qt::LeftButton);
        QCOMPARE(Form1.Label1->text(), QString::number(frame + 1));
        QCOMPARE(Form1.UpDown1->pos(), place);
      }
    }
    // The loop ends on the last frame, where the up button is disabled.
    QVERIFY(!Form1.UpDown1->upButton()->isEnabled());  // at the last frame
  }

  void fileNamedOnTheCommandLineOpensAsChosen() {
    Program& program = *program_;
    const std::string path = program.File("pass.kss", Bytes(Frames(3)));
    // Opens without the chooser, as a file named on the command line would be.
    program.Form1.OpenPath(path);
    QCOMPARE(program.VisibleControls(), Sorted(kSeveralFramesLook));
    QCOMPARE(program.Form1.Edit1->text(), QString::fromStdString(path));
    // The tooltip holds the full path as well, for a path too long for the line.
    QCOMPARE(program.Form1.Edit1->toolTip(), QString::fromStdString(path));
    // The missing file is reported with its absolute path, like a chosen one.
    program.Form1.OpenPath(path + ".missing");
    QCOMPARE(program.boxes.size(), std::size_t(1));
    QCOMPARE(program.boxes.front().text, QStringLiteral("File not found."));
    QCOMPARE(program.boxes.front().informative_text, QString::fromStdString(fs::absolute(path + ".missing").string()));
  }

  // " File" offers the captures opened last, the most recent first, each
  // once and at most eight; one that has gone is reported when chosen and
  // offered no more.
  void recentFilesAreOfferedInTheFileMenu() {
    Program& program = *program_;
    TForm1& Form1 = program.Form1;
    QVERIFY2(!Form1.RecentFiles1->menuAction()->isVisible(), "nothing opened yet");
    std::vector<std::string> paths;
    // Opens pass1 to pass9, the nth holding n frames, so the frame count shows which entry was
    // chosen. paths[k] is pass(k+1).
    for (int n = 1; n <= 9; ++n) {
      paths.push_back(program.File("pass" + std::to_string(n) + ".kss", Bytes(Frames(n))));
      program.Open(paths.back());
    }
    // Reopening pass4 moves it to the top. Nine distinct captures then exceed eight entries, so
    // pass1 (paths[0]) falls off.
    program.Open(paths[3]);  // again: first, and once
    // A file that fails to open is reported and never enters the list.
    program.Open((program.files.path() / "gone.kss").string());  // never opened: not offered
    QCOMPARE(program.boxes.size(), std::size_t(1));
    QVERIFY(Form1.RecentFiles1->menuAction()->isVisible());
    const auto offered = [&Form1] {
      // Emitting aboutToShow rebuilds the entries as opening the submenu does, since they are made
      // only then.
      emit Form1.RecentFiles1->aboutToShow();
      QStringList entries;
      for (const QAction* entry : Form1.RecentFiles1->actions()) entries << entry->text();
      return entries;
    };
    QStringList expected;
    // The expected order is pass4, then pass9 down to pass5, then pass3 and pass2.
    for (const int n : {3, 8, 7, 6, 5, 4, 2, 1}) expected << QString::fromStdString(paths[n]);
    QCOMPARE(offered(), expected);

    const auto choose = [&Form1, &offered](const std::string& path) {
      const qsizetype entry = offered().indexOf(QString::fromStdString(path));
      QVERIFY(entry >= 0);
      Form1.RecentFiles1->actions().at(entry)->trigger();
    };
    // Choosing pass7 opens its seven frames and moves it to the top.
    choose(paths[6]);
    QCOMPARE(Form1.Label4->text(), QStringLiteral(" This file contains  7  frames"));
    QCOMPARE(offered().first(), QString::fromStdString(paths[6]));

    // The file is removed after being listed, so choosing it fails, reports "File not found." and
    // drops the entry, leaving seven.
    fs::remove(paths[7]);
    choose(paths[7]);
    QCOMPARE(program.boxes.size(), std::size_t(2));
    QCOMPARE(program.boxes.back().text, QStringLiteral("File not found."));
    QVERIFY(!offered().contains(QString::fromStdString(paths[7])));
    QCOMPARE(offered().size(), 7);
  }

  // The open dialog starts in the folder of the capture chosen last.
  void openDialogStartsInTheFolderChosenLast() {
    Program& program = *program_;
    const fs::path folder = program.files.path() / "passes";
    fs::create_directory(folder);
    const std::string path = (folder / "pass.kss").string();
    // The capture is empty, yet opening it still makes its folder the one remembered.
    program.files.WriteFile("passes/pass.kss", {});
    program.Open(path);
    QFileDialog dialog;
    // Configured with no directory of its own, the dialog starts in the remembered folder.
    tavrik::ui::ConfigureOpenDialog(dialog, QString());
    QCOMPARE(dialog.directory().absolutePath(), QString::fromStdString(folder.string()));
  }

  // The main window comes back where it was closed, but always within the
  // screen.
  void windowComesBackWhereItWasClosed_data() {
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<bool>("on_screen");
    QTest::newRow("on the screen") << QPoint(20, 30) << true;
    QTest::newRow("off the screen") << QPoint(20000, 20000) << false;
  }

  void windowComesBackWhereItWasClosed() {
    QFETCH(QPoint, place);
    QFETCH(bool, on_screen);
    // Moves the window to the row's place, which for the second row is far off any screen.
    program_->Form1.move(place);
    const QRect closed = program_->Form1.geometry();
    // With no reception running, closing asks nothing and succeeds, saving the window's place.
    QVERIFY(program_->Form1.close());
    // A new window reads the saved place as the program does when it starts again.
    TForm1 again;
    const QRect screen = again.screen()->availableGeometry();
    // On the screen, it returns exactly where it was. Off the screen, it is pulled inside the
    // available area but keeps its size.
    if (on_screen) QCOMPARE(again.geometry(), closed);
    QVERIFY(screen.contains(again.geometry()));
    QCOMPARE(again.size(), closed.size());
  }

  void closingTheMainWindowEndsTheProgram_data() {
    QTest::addColumn<bool>("by_exit");
    QTest::newRow("Exit") << true;
    QTest::newRow("close box") << false;
  }

  void closingTheMainWindowEndsTheProgram() {
    QFETCH(bool, by_exit);
    Program& program = *program_;
    // Help and About are opened first, so the test also checks that they close with the main
    // window.
    program.Form1.help->trigger();
    program.Form1.About1->trigger();
    // The program's event loop, ended by the closing main window; a loop
    // still running after five seconds fails the test instead.
    QTimer::singleShot(0, &program.Form1, [&program, by_exit] {
      if (by_exit) {
        program.Form1.Exit1->trigger();
      } else {
        program.Form1.windowHandle()->close();
      }
    });
    QTimer still_running;
    still_running.setSingleShot(true);
    // A guard that ends the loop with exit code 1 after five seconds.
    connect(&still_running, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    still_running.start(5000);
    // A result of 0 means the loop ended some way other than the guard's exit(1).
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!program.Form1.isVisible());
    QVERIFY(!program.Form2.isVisible());
    QVERIFY(!program.Form3.isVisible());
  }

  // The labels of the grid, with real texts in wide date formats, lie side
  // by side without overlapping, within the client area.
  void labelGridHasNoOverlaps_data() {
    QTest::addColumn<QString>("short_date");
    QTest::addColumn<QString>("long_time");
    QTest::newRow("ISO 8601") << "%Y-%m-%d" << "%H:%M:%S";
    QTest::newRow("12-hour clock") << "%m/%d/%Y" << "%I:%M:%S %p";
    QTest::newRow("day first") << "%d.%m.%Y" << "%H:%M:%S";
  }

  void labelGridHasNoOverlaps() {
    QFETCH(QString, short_date);
    QFETCH(QString, long_time);
    // The old program is destroyed first, so its windows and settings are gone before the new one
    // is built.
    program_.reset();
    // A Program with the row's date and time patterns, so the grid is checked against wide local
    // formats.
    program_ = std::make_unique<Program>(tavrik::DateTimeFormat{short_date.toStdString(), long_time.toStdString()});
    Program& program = *program_;
    CaptureBuilder capture;
    // 2023-12-28 20:08:08: wide digits, and an afternoon hour.
    const TelemetryFields widest = {.milliseconds = 65535, .onboard_time = 1703794088, .solar_current = 9999,
                                    .system_current = 65535, .battery_voltage = 65535, .pa_temperature = 9999};
    // The first frame has a text timestamp, followed by 99 numeric ones: 100 frames with the
    // widest field values.
    capture.TextTimestamp("2023-12-28 20:08:08.888 UTC").Telemetry(widest);
    for (int n = 0; n < 99; ++n) capture.NumericTimestamp(1703794088888).Telemetry(widest);
    program.Open(program.File("wide.kss", Bytes(capture)));
    // Setting the position and calling the click handler shows frame 100, a three-digit number.
    program.Form1.UpDown1->setPosition(100);
    program.Form1.UpDown1Click();
    QCOMPARE(program.VisibleControls(), Sorted(kSeveralFramesLook));

    const TForm1& Form1 = program.Form1;
    const QRect client(QPoint(0, 0), Form1.centralWidget()->size());
    QList<const QWidget*> controls;
    for (const QString& name : kSeveralFramesLook) controls << Form1.centralWidget()->findChild<QWidget*>(name);
    for (const QWidget* control : controls) {
      // A label's area is widened to its text's advance, so text running past the label's geometry
      // counts as taking room.
      QRect area = control->geometry();
      if (const auto* label = qobject_cast<const QLabel*>(control)) {
        const int text_width = QFontMetrics(label->font()).horizontalAdvance(label->text());
        area.setWidth(std::max(area.width(), text_width));
      }
      QVERIFY2(client.contains(area), qPrintable(control->objectName()));
      for (const QWidget* other : controls) {
        // Each widened area is tested against the other controls' plain geometry. The failure
        // message names both controls and the offending text.
        if (other != control && area.intersects(other->geometry())) {
          QFAIL(qPrintable(QStringLiteral("%1 \"%2\" overlaps %3")
                               .arg(control->objectName(), control->property("text").toString(),
                                    other->objectName())));
        }
      }
    }
  }

 private:
  std::unique_ptr<Program> program_;
};

// QTEST_MAIN creates the application and runs every private slot. The moc include that follows is
// needed because this class, with Q_OBJECT, is declared in a .cpp file.
QTEST_MAIN(MainWindowTest)
#include "Unit1_test.moc"
