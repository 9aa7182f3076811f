// The frames window driven through the main window: the " Frames" entry,
// the table's rows, empty cells and sorting, the selection both ways, the
// plots' gaps and clicks, the summary of a generated capture whose clock is
// known, and the CSV and plot files it writes; its place on the screen and
// what it remembers, the bytes of the selected frame, Ctrl+G and the look
// under a dark palette. The file dialogs, the "Go to frame" question and
// the error box are scripted, so nothing waits on a modal dialog; the
// settings are a scratch directory's.
#include "frames_window.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <limits>
#include <memory>
#include <sstream>

#include "application_setup.h"
#include "cli/decode_command.h"
#include "decoder/capture/hex_dump.h"
#include "decoder/capture/replacement_file.h"
#include "decoder/frames/telemetry_values.h"
#include "frame_plots.h"
#include "frame_table_model.h"
#include "main_window_under_test.h"
#include "testing/frame_list.h"

namespace {

namespace fs = std::filesystem;
using tavrik::FrameQuantity;
using tavrik::capture::CaptureBuilder;
using tavrik::capture::TelemetryFields;
using tavrik::ui::testing::MainWindowUnderTest;

// Reception time in milliseconds since the epoch; the captures below add millisecond offsets to
// it, and the plots use it divided by 1000 as seconds, so 1669244882 is their reference point.
constexpr std::uint64_t k230802 = 1'669'244'882'000;  // 2022-11-23 23:08:02.000 UTC

// Parameters come in the order the tests read best; `ms` is the millisecond part of the on-board
// time and `pa_tenths` is in tenths of a degree, so 475 shows as "47.5", and `battery_mv` 3587
// shows as "3.587" V.
TelemetryFields Fields(std::uint32_t onboard_s, std::uint16_t ms, std::uint16_t battery_mv,
                       std::uint16_t system_ma, std::uint16_t solar_ma, std::uint16_t pa_tenths) {
  // C++20 designated initializers must follow the members' declaration order, so this list follows
  // TelemetryFields and not the parameter list.
  return {.milliseconds = ms,
          .onboard_time = onboard_s,
          .solar_current = solar_ma,
          .system_current = system_ma,
          .battery_voltage = battery_mv,
          .pa_temperature = pa_tenths};
}

// Four frames: a numeric and a text timestamp record; a frame cut off
// before its PA temperature; a frame without a timestamp record of its own.
CaptureBuilder FourFrames() {
  // Frame 3 is built whole and then shortened to 46 bytes, so it ends before its PA temperature
  // while its battery, currents and on-board time still read, as row 3 of kFourFrameRows shows.
  std::vector<std::uint8_t> cut =
      tavrik::capture::TelemetryFrameBytes(Fields(1669244901, 0, 3300, 250, 0, 0));
  cut.resize(46);
  // Each timestamp record pairs with the next telemetry frame; frame 1's offset is on-board
  // 1669244880.154 minus reception 1669244882.000, which is -1.846 s.
  CaptureBuilder capture;
  capture.NumericTimestamp(k230802).Telemetry(Fields(1669244880, 154, 3587, 895, 2003, 475));
  // A text timestamp, 10.5 s after frame 1, so frame 2's offset is 1669244890.900 minus
  // 1669244892.500, which is -1.600 s.
  capture.TextTimestamp("2022-11-23 23:08:12.500 UTC")
      .Telemetry(Fields(1669244890, 900, 4100, 310, 1500, 300));
  // Written as a plain data record, not through Telemetry, so the shortened bytes reach the file
  // as they are.
  capture.NumericTimestamp(k230802 + 20'250).DataRecord(cut);
  // No timestamp record of its own, so frame 4 has no reception time and no clock offset, only an
  // on-board time.
  capture.Telemetry(Fields(1669244911, 5, 3900, 700, 1800, 205));
  return capture;
}

// One list of cells per frame in column order: frame, reception, on board, battery, system, solar,
// PA, clock offset; an empty cell is a value that cannot be read or does not exist.
const QStringList kFourFrameRows[] = {
    {"1", "2022-11-23T23:08:02.000Z", "2022-11-23T23:08:00.154Z", "3.587", "895", "2003", "47.5",
     "-1.846"},
    {"2", "2022-11-23T23:08:12.500Z", "2022-11-23T23:08:10.900Z", "4.100", "310", "1500", "30.0",
     "-1.600"},
    {"3", "2022-11-23T23:08:22.250Z", "2022-11-23T23:08:21.000Z", "3.300", "250", "0", "",
     "-1.250"},
    {"4", "", "2022-11-23T23:08:31.005Z", "3.900", "700", "1800", "20.5", ""},
};

// Reads the frame number behind each visible row, so after sorting it gives the rows' display
// order.
QList<int> FramesInRowOrder(const FrameTableModel& model) {
  QList<int> frames;
  for (int row = 0; row < model.rowCount(); ++row) frames << model.FrameAt(row);
  return frames;
}

// Keeps the bytes exactly as written, with no newline translation, so CSV text can be compared
// byte for byte.
std::string FileText(const fs::path& path) {
  const std::vector<std::uint8_t> bytes = tavrik::testing::ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// A frame as a store other than a capture holds it: received at
// `reception_ms`, with `battery_mv`.
tavrik::FrameRecord Received(std::uint64_t reception_ms, std::uint16_t battery_mv) {
  // Only the reception time and the decoded values are filled; every telemetry field is fixed
  // except the battery voltage, which tells rows apart.
  tavrik::FrameRecord record;
  record.reception = {.kind = tavrik::ReceptionTime::Kind::kNumeric, .milliseconds = reception_ms};
  // The values come from decoding a complete telemetry frame, so none is unreadable.
  record.values = tavrik::DecodeTelemetry(
      tavrik::capture::TelemetryFrameBytes(Fields(1669244880, 0, battery_mv, 895, 2003, 475)));
  return record;
}

// Counts every entry directly inside `directory`, files and subdirectories alike, without
// descending; the checks use it to see that no extra file was left behind.
std::size_t FilesIn(const fs::path& directory) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(directory), {}));
}

// The lower WCAG contrast of the palette's text on a row of `tint` laid
// over the base, in a light and in a dark palette; 0 where the tint does
// not show at all.
double WorstTextContrastOn(const QColor& tint) {
  const auto luminance = [](const QColor& colour) {
    const auto linear = [](double c) {
      // The sRGB to linear conversion used by the WCAG luminance formula.
      return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // Relative luminance weights green most; pure white gives 1 and pure black 0.
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
  };
  double worst = std::numeric_limits<double>::infinity();
  // A light palette of white base with black text, and a dark one of near-black base with light
  // grey text; a tint must read well on both.
  for (const auto& [base, text] : {std::pair{QColor(255, 255, 255), QColor(0, 0, 0)},
                                   std::pair{QColor(30, 30, 30), QColor(230, 230, 230)}}) {
    // The tint is composited over the base by its alpha, as a translucent background would be
    // painted.
    const double a = tint.alphaF();
    const QColor shown = QColor::fromRgbF(base.redF() * (1 - a) + tint.redF() * a,
                                          base.greenF() * (1 - a) + tint.greenF() * a,
                                          base.blueF() * (1 - a) + tint.blueF() * a);
    // A tint that leaves the base unchanged scores 0, so the caller's 4.5 threshold rejects a tint
    // that is invisible in either palette.
    if (shown == base) return 0;
    const double lighter = std::max(luminance(shown), luminance(text));
    const double darker = std::min(luminance(shown), luminance(text));
    // The WCAG contrast ratio; black on white gives (1 + 0.05) / (0 + 0.05) = 21, and the minimum
    // over both palettes is kept.
    worst = std::min(worst, (lighter + 0.05) / (darker + 0.05));
  }
  return worst;
}

}  // namespace

// Each case opens captures through a main window built for the purpose, or builds a FramesWindow
// directly over a FrameList.
class FramesWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once before all cases, so every window is built with the application's own setup.
  void initTestCase() { tavrik::ui::SetUpApplication(*qApp); }
  // A fresh main window for every case, so no capture, selection or window state carries from one
  // case to the next.
  void init() {
    window_ = std::make_unique<MainWindowUnderTest>();
  }
  // Destroys the main window, and with it its frames window, before the next case.
  void cleanup() { window_.reset(); }

  // The window shows any frame store, not only the main window's: rows,
  // frames added and replaced, the selection it asks for, and its export.
  void showsAFrameStoreThatIsNotTheMainWindows() {
    // The store's name "archive" is what the CSV export suggests as a file name and writes in its
    // first column.
    tavrik::testing::FrameList store("archive");
    std::vector<std::int32_t> asked;
    QStringList written;
    // No owner and no main window: the selector only records what is asked, and the runner runs
    // the command at once and records its path.
    FramesWindow frames_window(
        store, [&asked](std::int32_t frame) { asked.push_back(frame); },
        [&written](const std::function<void()>& command, const std::string& path) {
          command();
          written << QString::fromStdString(path);
        },
        nullptr);
    // Filled before the window is shown; a hidden window keeps no frames and reads the store's two
    // frames only when `show()` runs.
    store.Replace({Received(k230802, 3500), Received(k230802 + 1000, 3600)});
    frames_window.show();
    QCOMPARE(frames_window.Model->rowCount(), 2);
    // Row 1 holds the second frame, received 1000 ms after k230802, shown to the millisecond.
    QCOMPARE(frames_window.Model->index(1, FrameTableModel::kReception).data().toString(),
             QStringLiteral("2022-11-23T23:08:03.000Z"));

    const std::vector<tavrik::FrameRecord> more = {Received(k230802 + 2000, 3700)};
    // Appending notifies the window through FramesChanged; the changes are taken in as one change,
    // so the row count is awaited rather than checked at once.
    store.Append(more);
    QTRY_COMPARE(frames_window.Model->rowCount(), 3);
    QCOMPARE(frames_window.Model->index(2, FrameTableModel::kBattery).data().toString(),
             QStringLiteral("3.700"));
    // The summary and the plots grow with the table, not only the model.
    QCOMPARE(frames_window.Summary().frames, 3);
    QCOMPARE(frames_window.Plots1->Data().PointCount(), 3);

    QTableView& table = *frames_window.Table1;
    // Clicking row 1 asks the selector for frame 2, as frames are numbered from 1.
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {},
                      table.visualRect(table.model()->index(1, 0)).center());
    QCOMPARE(asked, std::vector<std::int32_t>{2});

    const tavrik::testing::ScratchDirectory directory;
    const std::string csv = (directory.path() / "archive.csv").string();
    QString suggested_name;
    // The chooser records the name the window suggests and answers with the scratch path.
    frames_window.SetSaveChooser(
        [&](const QString&, const QString&, const QString& suggested) -> std::optional<std::string> {
          suggested_name = suggested;
          return csv;
        });
    frames_window.ExportCsv1->click();
    QCOMPARE(suggested_name, QStringLiteral("archive.csv"));
    QCOMPARE(written, QStringList{QString::fromStdString(csv)});
    const std::string text = FileText(csv);
    // The third frame, received 2000 ms after k230802, appears in the CSV with the store's name
    // and its frame number.
    QVERIFY(text.find("archive,3,2022-11-23T23:08:04.000Z,") != std::string::npos);

    // Replacing the frames while the window is shown reloads them right away, without waiting,
    // unlike an append.
    store.Replace({Received(k230802, 3300)});
    QCOMPARE(frames_window.Model->rowCount(), 1);
    QCOMPARE(frames_window.Summary().frames, 1);
  }

  // The entry never depends on what is open, and triggering it twice must not make a second
  // window.
  void entryIsAlwaysEnabledAndShowsOneWindow() {
    MainWindowUnderTest& window = *window_;
    TForm1& Form1 = window.Form1;
    QCOMPARE(Form1.Frames1->shortcut(), QKeySequence(QStringLiteral("Ctrl+T")));
    const std::string path = window.File("pass.kss", FourFrames());
    const std::string other = window.File(
        "other.kss",
        CaptureBuilder().NumericTimestamp(1).DataRecord(std::vector<std::uint8_t>{1, 2}));
    QVERIFY(Form1.Frames1->isEnabled());
    // The last, empty optional leaves pass.kss's four frames in the store, as the row count below
    // shows.
    for (const std::optional<std::string>& file :
         {std::optional(path), std::optional(other), std::optional(path),
          std::optional<std::string>()}) {
      window.Open(file);
      QVERIFY(Form1.Frames1->isEnabled());
    }

    // A second trigger shows the same window again instead of building another, so exactly one
    // FramesWindow is visible.
    Form1.Frames1->trigger();
    Form1.Frames1->trigger();
    int shown = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (qobject_cast<FramesWindow*>(widget) != nullptr && widget->isVisible()) ++shown;
    }
    QCOMPARE(shown, 1);
    QVERIFY(!Form1.FramesWindow1->isModal());
    QCOMPARE(Form1.FramesWindow1->Model->rowCount(), 4);
    QCOMPARE(Form1.FramesWindow1->windowTitle(), QStringLiteral(" Frames"));

    // Closing the main window hides the frames window with it.
    Form1.close();
    QVERIFY(!Form1.FramesWindow1->isVisible());
  }

  // The shortcut belongs to the main window, so that window is made active before the key is sent.
  void ctrlTShowsTheWindow() {
    MainWindowUnderTest& window = *window_;
    window.Open(window.File("pass.kss", FourFrames()));
    window.Form1.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window.Form1));
    QTest::keyClick(&window.Form1, Qt::Key_T, Qt::ControlModifier);
    QVERIFY(window.Form1.FramesWindow1->isVisible());
  }

  // Every frame has a row, and only a frame with a value that cannot be read gets the unreadable
  // tint.
  void rowsShowEveryFrameAndMarkWhatCannotBeRead() {
    MainWindowUnderTest& window = *window_;
    window.Open(window.File("pass.kss", FourFrames()));
    window.Form1.Frames1->trigger();
    const FrameTableModel& model = *window.Form1.FramesWindow1->Model;
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(model.columnCount(), 8);
    QStringList headings;
    for (int column = 0; column < 8; ++column)
      headings << model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    QCOMPARE(headings, (QStringList{"Frame", "Reception (UTC)", "On board (UTC)", "Battery V",
                                    "System mA", "Solar mA", "PA \u00B0C", "Clock offset s"}));
    for (int row = 0; row < 4; ++row) {
      QStringList cells;
      for (int column = 0; column < 8; ++column)
        cells << model.index(row, column).data().toString();
      QCOMPARE(cells, kFourFrameRows[row]);
      // Only row 2, the shortened frame 3, has a background role; readable rows return an invalid
      // QVariant.
      const QVariant tint = model.index(row, FrameTableModel::kBattery).data(Qt::BackgroundRole);
      QCOMPARE(tint.isValid(), row == 2);
      if (tint.isValid()) QCOMPARE(tint.value<QColor>(), FrameTableModel::kUnreadableTint);
    }
  }

  // Expected orders come from kFourFrameRows: batteries 3.587, 4.100, 3.300 and 3.900 for frames 1
  // to 4 give 3, 1, 4, 2 going up.
  void sortingOrdersTheRows_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QList<int>>("frames");
    QTest::newRow("battery up") << int(FrameTableModel::kBattery) << true << QList<int>{3, 1, 4, 2};
    QTest::newRow("battery down") << int(FrameTableModel::kBattery) << false
                                  << QList<int>{2, 4, 1, 3};
    // Solar currents 2003, 1500, 0 and 1800 give 3, 2, 4, 1.
    QTest::newRow("solar up") << int(FrameTableModel::kSolarCurrent) << true
                              << QList<int>{3, 2, 4, 1};
    // Values that cannot be read come last either way.
    QTest::newRow("PA up") << int(FrameTableModel::kPaTemperature) << true
                           << QList<int>{4, 2, 1, 3};
    // PA 47.5, 30.0, unreadable and 20.5: frame 3 stays last descending too, as the comment above
    // says.
    QTest::newRow("PA down") << int(FrameTableModel::kPaTemperature) << false
                             << QList<int>{1, 2, 4, 3};
    // Offsets -1.846, -1.600 and -1.250, with frame 4 having none and coming last.
    QTest::newRow("offset down") << int(FrameTableModel::kClockOffset) << false
                                 << QList<int>{3, 2, 1, 4};
    // Frame 4 has no reception time of its own.
    QTest::newRow("reception down")
        << int(FrameTableModel::kReception) << false << QList<int>{3, 2, 1, 4};
    // On-board times grow with the frame number, frame 4's being the latest, so descending gives
    // 4, 3, 2, 1.
    QTest::newRow("on board down")
        << int(FrameTableModel::kOnboard) << false << QList<int>{4, 3, 2, 1};
    QTest::newRow("frame down") << int(FrameTableModel::kFrame) << false << QList<int>{4, 3, 2, 1};
  }

  // Frame 2 is selected before sorting so that the selection can be checked to follow its row.
  void sortingOrdersTheRows() {
    QFETCH(int, column);
    QFETCH(bool, ascending);
    QFETCH(QList<int>, frames);
    MainWindowUnderTest& window = *window_;
    window.Open(window.File("pass.kss", FourFrames()));
    // In the main window's edit box Up steps to the next frame, from frame 1 to frame 2.
    QTest::keyClick(window.Form1.Edit1, Qt::Key_Up);  // frame 2
    window.Form1.Frames1->trigger();
    FramesWindow& frames_window = *window.Form1.FramesWindow1;
    frames_window.Table1->sortByColumn(column,
                                       ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    QCOMPARE(FramesInRowOrder(*frames_window.Model), frames);
    // The selected frame stays selected.
    QCOMPARE(frames_window.Table1->currentIndex().row(), frames.indexOf(2));
    // Cells are read through the row after sorting, so each row still shows its own frame's
    // values.
    QCOMPARE(
        frames_window.Model->index(frames.indexOf(3), FrameTableModel::kFrame).data().toString(),
        QStringLiteral("3"));

    // Sorting by frame number ascending restores capture order.
    frames_window.Table1->sortByColumn(FrameTableModel::kFrame, Qt::AscendingOrder);
    QCOMPARE(FramesInRowOrder(*frames_window.Model), (QList<int>{1, 2, 3, 4}));
  }

  // A row click selects through the main window, and the main window's frame moves the row.
  void rowsAndTheMainWindowSelectEachOther() {
    MainWindowUnderTest& window = *window_;
    TForm1& Form1 = window.Form1;
    window.Open(window.File("pass.kss", FourFrames()));
    Form1.Frames1->trigger();
    FramesWindow& frames_window = *Form1.FramesWindow1;
    QTableView& table = *frames_window.Table1;
    // The main window starts on frame 1, so the first row is current once the window opens.
    QCOMPARE(table.currentIndex().row(), 0);

    // Any cell of a row selects its frame; row 2 is frame 3, whose battery reads 3.300 V.
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {},
                      table.visualRect(table.model()->index(2, 3)).center());
    QCOMPARE(Form1.Label1->text(), QStringLiteral("3"));
    QCOMPARE(Form1.Label9->text(), QStringLiteral(" Battery voltage:   3.300 V"));

    // Up moves the main window to frame 4, and the table follows to row 3 with the whole row
    // selected.
    QTest::keyClick(Form1.Edit1, Qt::Key_Up);
    QCOMPARE(table.currentIndex().row(), 3);
    QVERIFY(table.selectionModel()->isRowSelected(3, {}));

    // After sorting, Home selects frame 1, which now sits in row 1 of the order 3, 1, 4, 2.
    table.sortByColumn(FrameTableModel::kBattery, Qt::AscendingOrder);  // 3, 1, 4, 2
    QTest::keyClick(Form1.Edit1, Qt::Key_Home);
    QCOMPARE(table.currentIndex().row(), 1);
    // Down in the table moves to row 2, which holds frame 4, and the main window follows.
    QTest::keyClick(&table, Qt::Key_Down);
    QCOMPARE(Form1.Label1->text(), QStringLiteral("4"));
    // The main window's own report of frame 3, which has no PA temperature.
    QCOMPARE(window.errors, QStringList{"'$' is not a valid integer value."});
  }

  // Points are keyed by reception time in seconds unless the time axis is changed, and clicks near
  // a point select its frame.
  void plotsLeaveGapsAndPointsSelectFrames() {
    MainWindowUnderTest& window = *window_;
    TForm1& Form1 = window.Form1;
    window.Open(window.File("pass.kss", FourFrames()));
    Form1.Frames1->trigger();
    FramePlots& plots = *Form1.FramesWindow1->Plots1;
    // A replot gives the axes their ranges, which coordToPixel needs before the pixel positions
    // below are meaningful.
    plots.Plot->replot();
    // Frame 4 has no reception time of its own, so no place on the axis.
    const FramePlotData& data = plots.Data();
    QCOMPARE(data.PointCount(), 3);
    // Point 1 is frame 2, received 10.5 s after k230802: 1669244882 + 10.5 = 1669244892.5.
    QCOMPARE(data.Full(FrameQuantity::kBatteryVoltage)->at(1)->key, 1669244892.5);
    QCOMPARE(data.Full(FrameQuantity::kBatteryVoltage)->at(1)->value, 4.1);
    // Frame 3 keeps its point with a NaN PA value, at 1669244882 + 20.25, so that quantity's line
    // shows a gap there.
    QVERIFY(std::isnan(data.Full(FrameQuantity::kPaTemperature)->at(2)->value));
    QCOMPARE(data.Full(FrameQuantity::kPaTemperature)->at(2)->key, 1669244902.25);
    QCOMPARE(data.Full(FrameQuantity::kClockOffset)->at(0)->value, -1.846);

    QCPGraph* battery = plots.Graph(FrameQuantity::kBatteryVoltage);
    // The pixel of frame 2's battery point, used for both the hover and the click.
    const QPoint second(qRound(battery->keyAxis()->coordToPixel(1669244892.5)),
                        qRound(battery->valueAxis()->coordToPixel(4.1)));
    QTest::mouseMove(plots.Plot, second);
    QCOMPARE(plots.Readout->text(),
             QStringLiteral("Frame 2   received 2022-11-23T23:08:12.500Z   on board "
                            "2022-11-23T23:08:10.900Z   4.100 V   system 310 mA   solar 1500 mA   "
                            "PA 30.0 \u00B0C   clock offset -1.600 s"));
    // Frame 3 has no PA temperature.
    QTest::mouseMove(plots.Plot, QPoint(qRound(battery->keyAxis()->coordToPixel(1669244902.25)),
                                        qRound(battery->valueAxis()->coordToPixel(3.3))));
    // A value that cannot be read shows as an en dash in the readout.
    QVERIFY2(plots.Readout->text().endsWith(
                 QStringLiteral("PA \u2013 \u00B0C   clock offset -1.250 s")),
             qPrintable(plots.Readout->text()));
    // Clicking the point selects frame 2 in the main window and row 1 in the table.
    QTest::mouseClick(plots.Plot, Qt::LeftButton, {}, second);
    QCOMPARE(Form1.Label1->text(), QStringLiteral("2"));
    QCOMPARE(Form1.FramesWindow1->Table1->currentIndex().row(), 1);

    // Between points, nowhere near either: nothing is selected.
    const double between = (1669244892.5 + 1669244902.25) / 2;
    // Midway in time, 1669244897.375, too far from either point for a click to pick one.
    QTest::mouseClick(plots.Plot, Qt::LeftButton, {},
                      QPoint(qRound(battery->keyAxis()->coordToPixel(between)), second.y()));
    QCOMPARE(Form1.Label1->text(), QStringLiteral("2"));

    // On the on-board axis frame 4 has a place, at 1669244911.005, and becomes point 3.
    Form1.FramesWindow1->TimeAxis1->setCurrentIndex(1);  // on-board time: frame 4 has one
    QCOMPARE(plots.Data().Axis(), TimeAxis::kOnboard);
    QCOMPARE(plots.Data().PointCount(), 4);
    QCOMPARE(plots.Data().Full(FrameQuantity::kBatteryVoltage)->at(3)->key, 1669244911.005);
    QCOMPARE(plots.Data().FrameAt(3), 4);
  }

  // With no reception time anywhere, the window starts on the on-board axis, index 1, instead of
  // its usual reception axis.
  void captureWithoutTimestampsIsPlottedAgainstOnboardTime() {
    MainWindowUnderTest& window = *window_;
    CaptureBuilder capture;
    capture.Telemetry(Fields(1669244880, 0, 3587, 895, 2003, 475))
        .Telemetry(Fields(1669244890, 0, 3600, 895, 2003, 475));
    window.Open(window.File("untimed.kss", capture));
    window.Form1.Frames1->trigger();
    FramesWindow& frames_window = *window.Form1.FramesWindow1;
    QCOMPARE(frames_window.TimeAxis1->currentIndex(), 1);
    QCOMPARE(frames_window.Plots1->Data().PointCount(), 2);
    // No frame has both times, so there is no clock offset and the summary line shows an en dash.
    QVERIFY(!frames_window.Summary().clock_offset_s);
    QVERIFY(frames_window.Summary1->toPlainText().contains(
        QStringLiteral("On-board clock offset (median): \u2013")));
  }

  void summaryMeasuresTheOnboardClock_data() {
    // The generated capture's on-board clock starts `offset_ms` off and gains `drift_s_per_day`.
    QTest::addColumn<int>("offset_ms");
    QTest::addColumn<double>("drift_s_per_day");
    QTest::addColumn<QString>("offset_line");  // empty: not checked, as the drift moves it
    QTest::addColumn<QString>("drift_line");
    QTest::newRow("steady, ahead") << 1234 << 0.0 << "On-board clock offset (median): +1.234 s"
                                   << "On-board clock drift: +0.000 s/day";
    QTest::newRow("gaining") << -500 << 5.0 << ""
                             << "On-board clock drift: +5.000 s/day";
    QTest::newRow("losing") << 20'000 << -12.5 << ""
                            << "On-board clock drift: -12.500 s/day";
  }

  // 2000 generated frames with a known clock; the measured drift must be within 0.001 s/day of the
  // one generated.
  void summaryMeasuresTheOnboardClock() {
    QFETCH(int, offset_ms);
    QFETCH(double, drift_s_per_day);
    QFETCH(QString, offset_line);
    QFETCH(QString, drift_line);
    MainWindowUnderTest& window = *window_;
    window.Open(window.Generated(
        "clock.kss", {.seed = 11,
                      .frames = 2000,
                      .onboard_clock = tavrik::capture::OnboardClock{offset_ms, drift_s_per_day}}));
    window.Form1.Frames1->trigger();
    const FramesWindow& frames_window = *window.Form1.FramesWindow1;
    const tavrik::PassSummary& summary = frames_window.Summary();
    QCOMPARE(summary.frames, 2000);
    QCOMPARE(summary.frames_with_unreadable_fields, 0);
    // Dereferenced unchecked: a capture with reception times is expected to yield a drift.
    QVERIFY(std::abs(*summary.clock_drift_s_per_day - drift_s_per_day) < 0.001);
    const QStringList lines = frames_window.Summary1->toPlainText().split(u'\n');
    QVERIFY(lines.contains(QStringLiteral("Frames: 2000")));
    QVERIFY(lines.contains(QStringLiteral("Frames with fields that cannot be read: 0")));
    QVERIFY2(lines.contains(drift_line), qPrintable(lines.join(u'\n')));
    if (!offset_line.isEmpty())
      QVERIFY2(lines.contains(offset_line), qPrintable(lines.join(u'\n')));
  }

  // A frame whose clock offset leaves the clock's course is counted in the
  // summary and its row tinted, in a tint on which the palette's text reads
  // well, light or dark; the plots mark the frame the main window shows.
  void clockJumpsAreCountedAndTinted() {
    // Eight frames 10 s apart, each 1.5 s behind (2 s less, plus 500 ms) except frame 5, an hour
    // ahead.
    MainWindowUnderTest& window = *window_;
    CaptureBuilder capture;
    for (std::uint32_t i = 0; i < 8; ++i) {
      // 1.5 s behind, but frame 5 an hour ahead: a jump.
      const std::uint32_t received_s = 1669244882 + 10 * i;
      capture.NumericTimestamp(std::uint64_t(received_s) * 1000)
          .Telemetry(Fields(i == 4 ? received_s + 3600 : received_s - 2, 500, 3600, 300, 2000, 250));
    }
    window.Open(window.File("jump.kss", capture));
    window.Form1.Frames1->trigger();
    FramesWindow& frames_window = *window.Form1.FramesWindow1;
    // Only frame 5 is counted as a jump; its neighbours keep the clock's course.
    QCOMPARE(frames_window.Summary().clock_jumps, std::vector<std::int32_t>{5});
    const QStringList lines = frames_window.Summary1->toPlainText().split(u'\n');
    QVERIFY2(lines.contains(QStringLiteral("On-board clock jumps: 1 frame: 5")),
             qPrintable(lines.join(u'\n')));
    // The drift still reads +0.000 s/day despite the hour-long outlier.
    QVERIFY2(lines.contains(QStringLiteral("On-board clock drift: +0.000 s/day")),
             qPrintable(lines.join(u'\n')));
    const FrameTableModel& model = *frames_window.Model;
    // Only row 4, frame 5, carries the clock-jump tint in the battery column.
    for (int row = 0; row < model.rowCount(); ++row) {
      const QVariant tint = model.data(model.index(row, FrameTableModel::kBattery), Qt::BackgroundRole);
      QCOMPARE(tint, row == 4 ? QVariant(FrameTableModel::kClockJumpTint) : QVariant());
    }

    // Both tints must reach 4.5, the WCAG ratio for normal text, under the light and the dark
    // palette.
    for (const QColor& tint : {FrameTableModel::kClockJumpTint, FrameTableModel::kUnreadableTint}) {
      QVERIFY2(WorstTextContrastOn(tint) >= 4.5, qPrintable(tint.name(QColor::HexArgb)));
    }

    // Selecting row 1 goes through the main window, and the plots mark frame 2 at its reception,
    // 1669244882 + 10 s.
    frames_window.Table1->selectRow(1);  // frame 2, through the main window
    QVERIFY(frames_window.Plots1->SelectedMark(FrameQuantity::kBatteryVoltage)->visible());
    QCOMPARE(frames_window.Plots1->SelectedMark(FrameQuantity::kBatteryVoltage)->point1->key(),
             1669244892.0);
  }

  void summaryListsGapsAndTheRangeOfEachQuantity() {
    MainWindowUnderTest& window = *window_;
    // Frame 4 takes the next timestamp record, as the n-th frame goes with
    // the n-th record.
    CaptureBuilder capture = FourFrames();
    // 187000 ms after k230802; since frame 4 has no record of its own, this record pairs with
    // frame 4, and the new fifth frame has none.
    capture.NumericTimestamp(k230802 + 3 * 60'000 + 7'000)
        .Telemetry(Fields(1669245060, 0, 3600, 400, 10, 250));
    window.Open(window.File("gap.kss", capture));
    window.Form1.Frames1->trigger();
    const QStringList lines = window.Form1.FramesWindow1->Summary1->toPlainText().split(u'\n');
    for (const QString& line : {
             // Frame 4 at +187 s gives offset 1669244911.005 − 1669245069 = −157.995, and the mean
             // of the four offsets is −162.691 / 4 = −40.6728.
             QStringLiteral("Frames: 5"),
             QStringLiteral("Frames with fields that cannot be read: 1"),
             QStringLiteral("Frames with a reception time: 4"),
             QStringLiteral("First received: 2022-11-23T23:08:02.000Z"),
             QStringLiteral("Last received:  2022-11-23T23:11:09.000Z"),
             QStringLiteral("Span: 00:03:07.000"),
             QStringLiteral("Gaps longer than a minute: 1"),
             QStringLiteral(
                 "  00:02:46.750 after frame 3, until frame 4 at 2022-11-23T23:11:09.000Z"),
             QStringLiteral("                       minimum      mean   maximum"),
             QStringLiteral("Battery (V)              3.300    3.6974     4.100"),
             QStringLiteral("System (mA)                250     511.0       895"),
             QStringLiteral("PA (\u00B0C)                   20.5     30.75      47.5"),
             QStringLiteral("Clock offset (s)      -157.995  -40.6728    -1.250"),
         }) {
      // Each line must appear whole; the PA mean, 30.75, leaves out frame 3's unreadable value:
      // (47.5 + 30 + 20.5 + 25) / 4.
      QVERIFY2(lines.contains(line), qPrintable(line + "\n in \n" + lines.join(u'\n')));
    }
  }

  // Opening a capture reloads a shown window and resets its sort; a hidden window forgets its
  // frames until shown.
  void followsEveryNewCapture() {
    MainWindowUnderTest& window = *window_;
    TForm1& Form1 = window.Form1;
    window.Open(window.File("pass.kss", FourFrames()));
    Form1.Frames1->trigger();
    FramesWindow& frames_window = *Form1.FramesWindow1;
    // A sort that the next capture must undo.
    frames_window.Table1->sortByColumn(FrameTableModel::kBattery, Qt::DescendingOrder);

    window.Open(window.Generated("night.kss", {.seed = 3, .frames = 30}));
    QCOMPARE(frames_window.Model->rowCount(), 30);
    // The sort indicator goes back to the frame column, so rows are in capture order again.
    QCOMPARE(FramesInRowOrder(*frames_window.Model).front(), 1);  // capture order again
    QCOMPARE(frames_window.Table1->horizontalHeader()->sortIndicatorSection(),
             int(FrameTableModel::kFrame));
    QCOMPARE(frames_window.Summary().frames, 30);
    QCOMPARE(frames_window.Plots1->Data().PointCount(), 30);

    // Hidden before the next capture opens, so the window must not read it.
    frames_window.close();
    window.Open(window.File(
        "one.kss", CaptureBuilder().Telemetry(Fields(1669244880, 0, 3587, 895, 2003, 475))));
    // Nothing is loaded while hidden; showing the window reads the single frame.
    QCOMPARE(frames_window.Model->rowCount(), 0);  // forgotten while hidden
    Form1.Frames1->trigger();
    QCOMPARE(frames_window.Model->rowCount(), 1);
    QCOMPARE(frames_window.Summary().frames, 1);
  }

  // Three captures for comparing the window's CSV with the decode command's: the four frames, the
  // same with trailing bytes cut off mid-record, and 500 generated frames.
  void exportWritesWhatTavrikDecodeWrites_data() {
    QTest::addColumn<QByteArray>("capture");
    QTest::newRow("four frames") << QByteArray(
        reinterpret_cast<const char*>(FourFrames().Bytes().data()),
        qsizetype(FourFrames().Bytes().size()));
    CaptureBuilder cut = FourFrames();
    // Extra bytes after the last frame, which make opening report a read beyond the end of the
    // file.
    cut.Raw(std::vector<std::uint8_t>{0xC0, 0x00, 0x01});
    QTest::newRow("cut off") << QByteArray(reinterpret_cast<const char*>(cut.Bytes().data()),
                                           qsizetype(cut.Bytes().size()));
    std::ostringstream night;
    tavrik::capture::GenerateCapture({.seed = 8, .frames = 500}, night);
    QTest::newRow("generated") << QByteArray::fromStdString(night.str());
  }

  void exportWritesWhatTavrikDecodeWrites() {
    QFETCH(QByteArray, capture);
    MainWindowUnderTest& window = *window_;
    // A name that CSV must quote.
    const std::string path = window.File("pass, \"night\".kss",
                                         std::vector<std::uint8_t>(capture.begin(), capture.end()));
    window.Open(path);
    // Errors from opening are cleared, so only errors from the export are checked.
    window.errors.clear();                  // a cut-off capture's "Read beyond end of file"
    window.Form1.Writehexfile1->trigger();  // the file line no longer shows the path
    window.Form1.Frames1->trigger();
    // A directory of its own, so the count of files in it shows that nothing besides the CSV was
    // left there.
    const fs::path exported = window.files.path() / "out" / "pass.csv";
    fs::create_directory(exported.parent_path());
    // The scripted answer to the one save dialog the export opens.
    window.save_answers.push_back(exported.string());
    window.Form1.FramesWindow1->ExportCsv1->click();
    QCOMPARE(window.save_captions, QStringList{"Export CSV"});
    QCOMPARE(window.errors, QStringList());

    std::ostringstream expected;
    std::ostringstream errors;
    const std::string_view arguments[] = {"--csv", path};
    // The command-line decode with --csv on the same file, with ISO 8601 times; the window's file
    // must match it byte for byte.
    tavrik::cli::RunDecodeCommand(arguments, expected, errors, tavrik::DateTimeFormat::Iso8601());
    QCOMPARE(FileText(exported), expected.str());
    QCOMPARE(FilesIn(exported.parent_path()), std::size_t(1));
  }

  void failedWritesAreReportedInTheErrorBox_data() {
    QTest::addColumn<bool>("plot");
    QTest::newRow("Export CSV") << false;
    QTest::newRow("Save plot") << true;
  }

  // Cancelling writes nothing, and the two failures reach the main window's error box in order.
  void failedWritesAreReportedInTheErrorBox() {
    QFETCH(bool, plot);
    MainWindowUnderTest& window = *window_;
    window.Open(window.File("pass.kss", FourFrames()));
    window.Form1.Frames1->trigger();
    FramesWindow& frames_window = *window.Form1.FramesWindow1;
    QPushButton* command = plot ? frames_window.SavePlot1 : frames_window.ExportCsv1;
    // A directory with the target's name, so writing over it must fail.
    const fs::path in_the_way = window.files.path() / (plot ? "plot.png" : "pass.csv");
    fs::create_directory(in_the_way);

    // Three clicks take the three answers in turn: cancel, a path in a missing directory, then the
    // directory in the way.
    window.save_answers.push_back(std::nullopt);  // cancelled
    window.save_answers.push_back((window.files.path() / "missing" / "out").string());
    window.save_answers.push_back(in_the_way.string());
    for (int i = 0; i < 3; ++i) command->click();
    // The cancel reports nothing; the other two report file not found and access denied.
    QCOMPARE(window.errors, (QStringList{"File not found.", "File access denied."}));
    QVERIFY(fs::is_directory(in_the_way));
    // The capture and the directory: nothing left behind.
    QCOMPARE(FilesIn(window.files.path()), std::size_t(2));
  }

  // The format comes from the extension, whatever its case, and the file starts with the PNG
  // signature or the PDF header.
  void savePlotWritesPngOrPdf_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("PNG") << "plot.png" << QByteArray("\x89PNG\r\n");
    QTest::newRow("PDF") << "plot.pdf" << QByteArray("%PDF-");
    QTest::newRow("PDF, capitals") << "PLOT.PDF" << QByteArray("%PDF-");
  }

  void savePlotWritesPngOrPdf() {
    QFETCH(QString, name);
    QFETCH(QByteArray, start);
    MainWindowUnderTest& window = *window_;
    window.Open(window.File("pass.kss", FourFrames()));
    window.Form1.Frames1->trigger();
    const fs::path target = window.files.path() / name.toStdString();
    // A file already there must be replaced, not kept or written beside.
    tavrik::ReplaceFile(target.string(), "an earlier picture");
    window.save_answers.push_back(target.string());
    window.Form1.FramesWindow1->SavePlot1->click();
    QCOMPARE(window.save_captions, QStringList{"Save plot"});
    QCOMPARE(window.errors, QStringList());
    QVERIFY(QByteArray::fromStdString(FileText(target)).startsWith(start));
    // The capture and the plot: the replaced file leaves no second file.
    QCOMPARE(FilesIn(window.files.path()), std::size_t(2));
  }

  // Also run on a laptop's screen and at twice the scale (ui/CMakeLists.txt).
  void windowFitsTheScreen() {
    MainWindowUnderTest& window = *window_;
    window.Open(window.File("pass.kss", FourFrames()));
    FramesWindow& frames_window = *window.Form1.FramesWindow1;
    // Describes the frame and the available area, prefixed "fits: " when the frame lies within it,
    // so a failure prints both geometries.
    const auto fits = [&frames_window] {
      const QRect available = frames_window.screen()->availableGeometry();
      const QRect frame = frames_window.frameGeometry();
      return QStringLiteral("frame %1,%2 %3x%4 on %5,%6 %7x%8")
          .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
          .arg(available.x()).arg(available.y()).arg(available.width()).arg(available.height())
          .prepend(available.contains(frame) ? QStringLiteral("fits: ") : QString());
    };
    window.Form1.Frames1->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(&frames_window));
    QVERIFY2(fits().startsWith(QStringLiteral("fits")), qPrintable(fits()));

    // Left larger than the screen and beyond it, it comes back within it.
    const QRect available = frames_window.screen()->availableGeometry();
    // Twice the screen in each direction, starting 100 pixels from the bottom right corner.
    frames_window.setGeometry(available.right() - 100, available.bottom() - 100,
                              available.width() * 2, available.height() * 2);
    frames_window.close();
    window.Form1.Frames1->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(&frames_window));
    QVERIFY2(fits().startsWith(QStringLiteral("fits")), qPrintable(fits()));
  }

  // With no saved settings the reception axis is chosen and the window takes its default size,
  // clipped to the screen.
  void firstLookWithoutSettings() {
    MainWindowUnderTest& window = *window_;
    window.Open(window.File("pass.kss", FourFrames()));
    FramesWindow& frames_window = *window.Form1.FramesWindow1;
    window.Form1.Frames1->trigger();
    QCOMPARE(frames_window.TimeAxis1->currentIndex(), 0);
    // The room for the client area is the available area less the window frame's decorations.
    const QSize room = frames_window.screen()->availableGeometry().size() -
                       (frames_window.frameGeometry().size() - frames_window.size());
    QCOMPARE(frames_window.size(), QSize(1240, 780).boundedTo(room));
  }

  void remembersWhereItWasLeft() {
    const QRect place(40, 30, 720, 700);
    // The sizes are taken as the splitters report them after moving, since a splitter may adjust
    // what it is given.
    QList<int> panes, lists, rows;  // as the user leaves them
    {
      MainWindowUnderTest& window = *window_;
      window.Open(window.File("pass.kss", FourFrames()));
      FramesWindow& frames_window = *window.Form1.FramesWindow1;
      window.Form1.Frames1->trigger();
      QVERIFY(QTest::qWaitForWindowExposed(&frames_window));
      frames_window.setGeometry(place);
      QTRY_COMPARE(frames_window.geometry(), place);
      // Each splitter's handle moved by 30 pixels.
      const auto moved = [](QSplitter& splitter, int by) {
        const QList<int> before = splitter.sizes();
        splitter.setSizes({before[0] + by, before[1] - by});
        return splitter.sizes();
      };
      panes = moved(*frames_window.Panes1, 30);
      lists = moved(*frames_window.Lists1, -30);
      rows = moved(*frames_window.Rows1, -30);
      frames_window.TimeAxis1->setCurrentIndex(1);
      // Closing the main window ends this run; the next window reads what it left.
      window.Form1.close();
    }
    // A new main window that reads the previous run's settings.
    window_ = std::make_unique<MainWindowUnderTest>(tavrik::ui::testing::Settings::kNextRun);
    MainWindowUnderTest& window = *window_;
    window.Open(window.File("pass.kss", FourFrames()));
    FramesWindow& frames_window = *window.Form1.FramesWindow1;
    // The axis is restored when the window is built, before it is shown.
    QCOMPARE(frames_window.TimeAxis1->currentIndex(), 1);
    window.Form1.Frames1->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(&frames_window));
    QCOMPARE(frames_window.geometry(), place);
    QCOMPARE(frames_window.Panes1->sizes(), panes);
    QCOMPARE(frames_window.Lists1->sizes(), lists);
    QCOMPARE(frames_window.Rows1->sizes(), rows);
    QCOMPARE(frames_window.Plots1->Data().Axis(), TimeAxis::kOnboard);
    // And without settings, they were elsewhere.
    window_ = std::make_unique<MainWindowUnderTest>();
    window_->Form1.Frames1->trigger();
    QVERIFY(window_->Form1.FramesWindow1->geometry() != place);
    QVERIFY(window_->Form1.FramesWindow1->Panes1->sizes() != panes);
    QVERIFY(window_->Form1.FramesWindow1->Lists1->sizes() != lists);
    QVERIFY(window_->Form1.FramesWindow1->Rows1->sizes() != rows);
  }

  // Export is enabled only while the store has frames, whether the window is shown or not.
  void exportNeedsFrames() {
    MainWindowUnderTest& window = *window_;
    FramesWindow& frames_window = *window.Form1.FramesWindow1;
    window.Form1.Frames1->trigger();
    // Nothing is open yet, so there are no frames.
    QVERIFY(!frames_window.ExportCsv1->isEnabled());
    const struct {
      std::string file;
      bool frames;
    } opened[] = {
        {window.File("pass.kss", FourFrames()), true},
        {window.File("other.kss", CaptureBuilder().NumericTimestamp(1).DataRecord(
                                      std::vector<std::uint8_t>{1, 2})),
         false},
        {window.File("pass.kss", FourFrames()), true},
    };
    for (const auto& capture : opened) {
      window.Open(capture.file);
      QCOMPARE(frames_window.ExportCsv1->isEnabled(), capture.frames);
    }
    // A store filled while the window is hidden.
    tavrik::testing::FrameList store;
    // Never shown, and the runner does nothing.
    FramesWindow other(store, [](std::int32_t) {}, [](const std::function<void()>&, const std::string&) {},
                       nullptr);
    QVERIFY(!other.ExportCsv1->isEnabled());
    store.Replace({Received(k230802, 3500)});
    // The replacement notice enables export even though a hidden window reads no frames.
    QVERIFY(other.ExportCsv1->isEnabled());
  }

  // The bytes pane shows the current frame with its escapes undone, and empties when the capture
  // has no frames.
  void showsTheSelectedFramesBytes() {
    MainWindowUnderTest& window = *window_;
    // 0xC0 filler: bytes that the capture holds escaped.
    const TelemetryFields second = Fields(1669244890, 900, 4100, 310, 1500, 300);
    CaptureBuilder capture;
    capture.NumericTimestamp(k230802).Telemetry(Fields(1669244880, 154, 3587, 895, 2003, 475));
    capture.NumericTimestamp(k230802 + 10'000).Telemetry(second, 0xC0);
    window.Open(window.File("pass.kss", capture));
    window.Form1.Frames1->trigger();
    FramesWindow& frames_window = *window.Form1.FramesWindow1;
    // The first frame is selected on opening, so its dump is shown at once.
    QVERIFY(frames_window.Bytes1->toPlainText().startsWith(QStringLiteral("0000  00 00 00 00 ")));

    QTest::keyClick(window.Form1.Edit1, Qt::Key_Up);
    // The dump of frame 2's unescaped bytes without its trailing newline; the capture holds them
    // escaped, but the pane shows the frame itself.
    const QString expected =
        QString::fromLatin1(tavrik::HexDump(tavrik::capture::TelemetryFrameBytes(second, 0xC0)))
            .chopped(1);
    QCOMPARE(frames_window.Bytes1->toPlainText(), expected);
    QCOMPARE(frames_window.Bytes1->toPlainText().split(u'\n').size(), 4);  // 52 bytes
    QVERIFY(expected.contains(QStringLiteral("C0 C0")));

    window.Open(window.File("other.kss", CaptureBuilder().NumericTimestamp(1).DataRecord(
                                              std::vector<std::uint8_t>{1, 2})));
    // A capture without frames leaves nothing to show.
    QCOMPARE(frames_window.Bytes1->toPlainText(), QString());
  }

  // Ctrl+G asks for a frame only when there are frames, and a cancelled answer changes nothing.
  void ctrlGGoesToAFrame() {
    MainWindowUnderTest& window = *window_;
    FramesWindow& frames_window = *window.Form1.FramesWindow1;
    QList<QPair<int, int>> asked;  // the last frame and the one shown
    std::optional<std::int32_t> answer;
    // Records each question's last frame and current frame and answers with `answer`.
    frames_window.SetFrameNumberAsker([&](std::int32_t last, std::int32_t current) {
      asked << qMakePair(int(last), int(current));
      return answer;
    });
    window.Form1.Frames1->trigger();
    frames_window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frames_window));
    // No capture is open, so the asker is never called.
    QTest::keyClick(&frames_window, Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(asked, (QList<QPair<int, int>>{}));  // no frames

    window.Open(window.File("pass.kss", FourFrames()));
    frames_window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frames_window));
    answer = 3;
    // Answered 3: the main window shows frame 3, and the table's current row becomes 2.
    QTest::keyClick(frames_window.Table1, Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(window.Form1.Label1->text(), QStringLiteral("3"));
    QCOMPARE(frames_window.Table1->currentIndex().row(), 2);
    answer.reset();  // cancelled
    QTest::keyClick(frames_window.Table1, Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(window.Form1.Label1->text(), QStringLiteral("3"));
    // Asked twice, out of four frames, first while frame 1 and then while frame 3 was shown; the
    // key with no frames asked nothing.
    QCOMPARE(asked, (QList<QPair<int, int>>{{4, 1}, {4, 3}}));
  }

  // The table, the bytes and the summary take the colours of the palette,
  // and their columns and rows the size of the font.
  void followsThePaletteAndTheFont_data() {
    // The second row changes both the palette and the font size at once.
    QTest::addColumn<bool>("dark");
    QTest::addColumn<int>("pixels");
    QTest::newRow("as it is") << false << 0;
    QTest::newRow("dark, large letters") << true << 22;
  }

  void followsThePaletteAndTheFont() {
    QFETCH(bool, dark);
    QFETCH(int, pixels);
    // Kept so the application's palette and font can be restored for the cases that follow.
    const QPalette palette_before = QApplication::palette();
    const QFont font_before = QApplication::font();
    QPalette palette = palette_before;
    if (dark) {
      palette.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
      palette.setColor(QPalette::Base, QColor(0x10, 0x10, 0x10));
      palette.setColor(QPalette::WindowText, QColor(0xF0, 0xF0, 0xF0));
      palette.setColor(QPalette::Text, QColor(0xE0, 0xE0, 0xE0));
      QApplication::setPalette(palette);
    }
    if (pixels > 0) {
      QFont font = font_before;
      font.setPixelSize(pixels);
      QApplication::setFont(font);
    }
    // Rebuilt after the change, so the windows are created under the new palette and font.
    window_ = std::make_unique<MainWindowUnderTest>();
    MainWindowUnderTest& window = *window_;
    window.Open(window.File("pass.kss", FourFrames()));
    window.Form1.Frames1->trigger();
    FramesWindow& frames_window = *window.Form1.FramesWindow1;
    // No widget outside the plots carries a style sheet, so all take their colours from the
    // palette.
    for (QWidget* widget : frames_window.findChildren<QWidget*>()) {
      if (widget == frames_window.Plots1 || frames_window.Plots1->isAncestorOf(widget)) continue;
      QVERIFY2(widget->styleSheet().isEmpty(), qPrintable(widget->objectName()));
    }
    for (QWidget* list : {static_cast<QWidget*>(frames_window.Table1->viewport()),
                                static_cast<QWidget*>(frames_window.Summary1->viewport()),
                                static_cast<QWidget*>(frames_window.Bytes1->viewport())}) {
      // The viewport is grabbed and its bottom right corner compared with the palette's base
      // colour.
      const QImage picture = list->grab().toImage();
      // A corner of the list, beyond any text: its background.
      QCOMPARE(picture.pixelColor(picture.width() - 2, picture.height() - 2),
               palette.color(QPalette::Base));
    }
    QCOMPARE(frames_window.Summary1->palette().color(QPalette::Text), palette.color(QPalette::Text));
    QCOMPARE(frames_window.Table1->palette().color(QPalette::Text), palette.color(QPalette::Text));

    QTableView& table = *frames_window.Table1;
    const QFontMetrics metrics = table.fontMetrics();
    // Rows are at least as tall as a line of text in the table's font.
    QVERIFY(table.verticalHeader()->defaultSectionSize() >= metrics.height());
    for (int column = 0; column < FrameTableModel::kColumnCount; ++column) {
      for (int row = 0; row < frames_window.Model->rowCount(); ++row) {
        const QString cell = frames_window.Model->index(row, column).data().toString();
        // Every cell's text is narrower than its column, so no value is cut off at large font
        // sizes.
        QVERIFY2(metrics.horizontalAdvance(cell) < table.columnWidth(column), qPrintable(cell));
      }
    }
    // The window is destroyed before the palette and the font are restored.
    window_.reset();
    QApplication::setPalette(palette_before);
    QApplication::setFont(font_before);
  }

 private:
  // The main window of the running case, rebuilt by init and by cases that need other settings.
  std::unique_ptr<MainWindowUnderTest> window_;
};

// Provides main, creating the application the window and the tests need.
QTEST_MAIN(FramesWindowTest)
#include "frames_window_test.moc"
