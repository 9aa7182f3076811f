// Live reception in the desktop program, from a KISS TCP server of the
// test's own on 127.0.0.1: frames shown and recorded as they arrive, each
// telemetry frame with its own reception time, the recording reopening to
// exactly what was seen live, the server refusing, dropping the connection
// mid-frame and coming back, a full disk, sinks of the test's own joining
// the reception, and the user's view of the frames window kept while it
// grows. The dialogs and the
// error box are scripted, so nothing waits on a modal dialog, and every
// wait is bounded.
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimeZone>
#include <filesystem>
#include <memory>
#include <tuple>
#include <utility>

#include "UpDown.h"
#include "application_setup.h"
#include "capture/capture_builder.h"
#include "connect_dialog.h"
#include "frame_plots.h"
#include "frame_table_model.h"
#include "live_panel.h"
#include "main_window_under_test.h"
#include "testing/frame_sinks.h"
#include "testing/kiss_stream.h"
#include "testing/kiss_test_server.h"
#include "testing/recorded_frames.h"
#include "testing/telemetry_fields.h"
#include "testing/tmpfs_mount.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using tavrik::testing::KissStream;
using tavrik::testing::ReadRecordedFrames;
using tavrik::testing::RecordedFrame;
using tavrik::ui::testing::MainWindowUnderTest;

constexpr std::uint64_t kFirstMs = 1651315480667;  // 2022-04-30 10:44:40.667 UTC
constexpr int kWaitMs = 5000;

Bytes Telemetry(std::uint16_t battery_mv) {
  return tavrik::capture::TelemetryFrameBytes(tavrik::testing::Fields(battery_mv));
}

// What a server sends for `frames`: each timed by the server itself, so
// that the reception times are known.
Bytes Stream(const std::vector<RecordedFrame>& frames) {
  KissStream stream;
  for (const RecordedFrame& frame : frames) stream.ServerTime(frame.reception_ms).Frame(frame.data);
  return stream.Bytes();
}

// A sound modem's KISS TCP server on 127.0.0.1, run by the test's own
// event loop.
class LoopbackKissServer {
 public:
  bool Listen(quint16 port = 0) { return server_.listen(QHostAddress::LocalHost, port); }
  void Close() { server_.close(); }
  quint16 Port() const { return server_.serverPort(); }

  // Waits for the next client to connect, the event loop running for it.
  bool Accept() {
    if (!QTest::qWaitFor([this] { return server_.hasPendingConnections(); }, kWaitMs)) return false;
    client_.reset(server_.nextPendingConnection());
    return true;
  }

  void Send(const Bytes& bytes) {
    client_->write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    client_->flush();
  }

  // Closes the connection at once.
  void Drop() {
    client_->abort();
    client_.reset();
  }

 private:
  QTcpServer server_;
  std::unique_ptr<QTcpSocket> client_;
};

QStringList RowTexts(const FrameTableModel& model) {
  QStringList rows;
  for (int row = 0; row < model.rowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < model.columnCount(); ++column) {
      cells << model.data(model.index(row, column), Qt::DisplayRole).toString();
    }
    rows << cells.join(u'|');
  }
  return rows;
}

}  // namespace

class LiveReceptionTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { tavrik::ui::SetUpApplication(*qApp); }
  void init() {
    window_ = std::make_unique<MainWindowUnderTest>();
    window_->Form1.Frames1->trigger();
  }
  void cleanup() { window_.reset(); }

  void connectDialogOffersTheUsualServersAndANewRecording() {
    const QDateTime moment(QDate(2022, 11, 23), QTime(23, 8, 2), QTimeZone::utc());
    ConnectDialog dialog(OfferedLiveSettings("/home/op/passes", moment), nullptr);
    QCOMPARE(dialog.Host1->currentText(), QStringLiteral("127.0.0.1"));
    QStringList ports;
    for (int i = 0; i < dialog.Port1->count(); ++i) ports << dialog.Port1->itemText(i);
    QVERIFY(ports.contains(QStringLiteral("8001")) && ports.contains(QStringLiteral("8100")));
    QCOMPARE(dialog.Recording1->text(),
             QStringLiteral("/home/op/passes/TAVRIK-20221123-230802.kss"));
    QCOMPARE(dialog.Settings().server, (tavrik::KissServerAddress{"127.0.0.1", 8001}));
    QCOMPARE(dialog.Settings().recording_path,
             std::string("/home/op/passes/TAVRIK-20221123-230802.kss"));

    QPushButton* ok = dialog.Buttons1->button(QDialogButtonBox::Ok);
    QCOMPARE(ok->text(), QStringLiteral("Connect"));
    dialog.Host1->setEditText(QStringLiteral("[::1]"));
    dialog.Port1->setEditText(QStringLiteral("8100"));
    QVERIFY(ok->isEnabled());
    QCOMPARE(dialog.Settings().server, (tavrik::KissServerAddress{"::1", 8100}));
    for (const auto& [host, port, recording] :
         {std::tuple("", "8001", "a.kss"), std::tuple("localhost", "", "a.kss"),
          std::tuple("localhost", "0", "a.kss"), std::tuple("localhost", "8001", "")}) {
      dialog.Host1->setEditText(QString::fromLatin1(host));
      dialog.Port1->setEditText(QString::fromLatin1(port));
      dialog.Recording1->setText(QString::fromLatin1(recording));
      QVERIFY2(!ok->isEnabled(), host);
    }
  }

  void framesAreShownAndRecordedAsTheyArrive() {
    MainWindowUnderTest& window = *window_;
    TForm1& Form1 = window.Form1;
    FramesWindow& frames = *Form1.FramesWindow1;
    LoopbackKissServer server;
    QVERIFY(server.Listen());
    const std::string recording = (window.files.path() / "pass.kss").string();
    Connect(recording, server.Port());
    QVERIFY(server.Accept());
    QTRY_VERIFY_WITH_TIMEOUT(
        State().startsWith(QStringLiteral("Connected to 127.0.0.1:%1 since ").arg(server.Port())),
        kWaitMs);
    QVERIFY(!Form1.OpenKSSfile1->isEnabled());
    QVERIFY(frames.Live1->Disconnect1->isEnabled());
    QVERIFY(!frames.Live1->Connect1->isEnabled());

    const std::vector<RecordedFrame> first = {{kFirstMs, Telemetry(3600)},
                                              {kFirstMs + 1000, Bytes{1, 2, 3}}};
    const Bytes first_bytes = Stream(first);
    // The first frame split in two writes, then the rest.
    server.Send(Bytes(first_bytes.begin(), first_bytes.begin() + 20));
    QTest::qWait(50);
    server.Send(Bytes(first_bytes.begin() + 20, first_bytes.end()));
    QTRY_COMPARE_WITH_TIMEOUT(frames.Model->rowCount(), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(State().contains(QStringLiteral(
                                 "Frames received: 2, the last at 2022-04-30T10:44:41.667Z")),
                             kWaitMs);
    QCOMPARE(Form1.Label9->text(), QStringLiteral(" Battery voltage:   3.600 V"));
    QCOMPARE(Form1.Label4->text(), QStringLiteral(" This file contains  1  frame"));
    QVERIFY(Form1.Edit1->text().endsWith(QStringLiteral("pass.kss")));

    // Two more in one write: the newest is shown.
    const std::vector<RecordedFrame> second = {{kFirstMs + 2000, Telemetry(3700)},
                                               {kFirstMs + 3000, Telemetry(3800)}};
    server.Send(Stream(second));
    QTRY_COMPARE_WITH_TIMEOUT(frames.Model->rowCount(), 3, kWaitMs);
    QCOMPARE(Form1.Label9->text(), QStringLiteral(" Battery voltage:   3.800 V"));
    QCOMPARE(Form1.Label1->text(), QStringLiteral("3"));
    QCOMPARE(frames.Table1->currentIndex().row(), 2);

    // Stepped back to frame 1, the user stays there.
    QTest::keyClick(&Form1, Qt::Key_Home);
    const std::vector<RecordedFrame> third = {{kFirstMs + 4000, Telemetry(3900)}};
    server.Send(Stream(third));
    QTRY_COMPARE_WITH_TIMEOUT(frames.Model->rowCount(), 4, kWaitMs);
    QCOMPARE(Form1.Label1->text(), QStringLiteral("1"));
    QCOMPARE(Form1.Label9->text(), QStringLiteral(" Battery voltage:   3.600 V"));
    QCOMPARE(Form1.UpDown1->maximum(), 4);
    QVERIFY(frames.Summary1->toPlainText().startsWith(QStringLiteral("Frames: 4\n")));
    QCOMPARE(frames.Plots1->Data().PointCount(), 4);
    QVERIFY(window.errors.isEmpty());

    frames.Live1->Disconnect1->click();
    QVERIFY(Form1.OpenKSSfile1->isEnabled());
    QVERIFY(frames.Live1->Connect1->isEnabled());
    QVERIFY(State().startsWith(QStringLiteral("Disconnected from 127.0.0.1:%1\n").arg(server.Port())));
    QVERIFY(State().contains(QStringLiteral("Recorded in ")));
    QCOMPARE(frames.Model->rowCount(), 4);

    std::vector<RecordedFrame> sent = first;
    sent.insert(sent.end(), second.begin(), second.end());
    sent.insert(sent.end(), third.begin(), third.end());
    QCOMPARE(ReadRecordedFrames(recording), sent);
    // Opened like any capture, the recording shows what was seen live.
    const QStringList live_rows = RowTexts(*frames.Model);
    window.Open(recording);
    QCOMPARE(RowTexts(*frames.Model), live_rows);
    QVERIFY(window.errors.isEmpty());
  }

  // Another station's frame between two telemetry frames keeps its own
  // reception time: the table and the main window show each telemetry
  // frame with its own.
  void eachTelemetryFrameIsShownWithItsOwnReceptionTime() {
    MainWindowUnderTest& window = *window_;
    TForm1& Form1 = window.Form1;
    FramesWindow& frames = *Form1.FramesWindow1;
    LoopbackKissServer server;
    QVERIFY(server.Listen());
    Connect((window.files.path() / "pass.kss").string(), server.Port());
    QVERIFY(server.Accept());
    server.Send(Stream({{kFirstMs, Telemetry(3600)},
                        {kFirstMs + 1000, Bytes{1, 2, 3}},
                        {kFirstMs + 2000, Telemetry(3700)}}));
    QTRY_COMPARE_WITH_TIMEOUT(frames.Model->rowCount(), 2, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(State().contains(QStringLiteral("Frames received: 3")), kWaitMs);
    const auto reception = [&frames](int row) {
      const QModelIndex cell = frames.Model->index(row, FrameTableModel::kReception);
      return frames.Model->data(cell, Qt::DisplayRole).toString();
    };
    QCOMPARE(reception(0), QStringLiteral("2022-04-30T10:44:40.667Z"));
    QCOMPARE(reception(1), QStringLiteral("2022-04-30T10:44:42.667Z"));
    QCOMPARE(Form1.Label9->text(), QStringLiteral(" Battery voltage:   3.700 V"));
    QCOMPARE(Form1.Label20->text(), QStringLiteral(" RX date: 2022-04-30 10:44:42 UTC"));
    QTest::keyClick(&Form1, Qt::Key_Home);
    QCOMPARE(Form1.Label20->text(), QStringLiteral(" RX date: 2022-04-30 10:44:40 UTC"));
    QVERIFY(window.errors.isEmpty());
  }

  // Sinks of the test's own join every reception after the recording and
  // the controller: each is handed every frame with the records the
  // recording holds. One that fails is reported once in the error box,
  // and neither the others, the recording nor the frames shown lose a
  // frame read with it.
  void furtherSinksTakeEveryFrameAndAFailingOneIsReportedOnce() {
    MainWindowUnderTest& window = *window_;
    TForm1& Form1 = window.Form1;
    FramesWindow& frames = *Form1.FramesWindow1;
    const std::string archive = (window.files.path() / "archive.kss").string();
    tavrik::testing::FailingSink failing(2, tavrik::kDiskFull, archive);
    tavrik::testing::CountingSink counting;
    Form1.AddFrameSink(failing);
    Form1.AddFrameSink(counting);
    LoopbackKissServer server;
    QVERIFY(server.Listen());
    const std::string recording = (window.files.path() / "pass.kss").string();
    Connect(recording, server.Port());
    QVERIFY(server.Accept());
    const std::vector<RecordedFrame> sent = {{kFirstMs, Telemetry(3600)},
                                             {kFirstMs + 1000, Telemetry(3700)},
                                             {kFirstMs + 2000, Bytes{1, 2, 3}},
                                             {kFirstMs + 3000, Telemetry(3800)}};
    server.Send(Stream(sent));
    QTRY_COMPARE_WITH_TIMEOUT(frames.Model->rowCount(), 3, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(window.errors, QStringList{QStringLiteral("Disk full.")}, kWaitMs);
    QCOMPARE(window.error_paths, QStringList{QString::fromStdString(archive)});
    QCOMPARE(Form1.Label9->text(), QStringLiteral(" Battery voltage:   3.800 V"));
    QVERIFY(Form1.Receiving());
    QVERIFY(State().contains(QStringLiteral("Recording to ")));
    QCOMPARE(counting.Frames(), sent);
    QCOMPARE(failing.Frames(), sent);
    QCOMPARE(ReadRecordedFrames(recording), sent);
    QCOMPARE(counting.Records(), tavrik::testing::ReadFileBytes(recording));

    // The next reception hands its frames to them too.
    frames.Live1->Disconnect1->click();
    Connect((window.files.path() / "next.kss").string(), server.Port());
    QVERIFY(server.Accept());
    server.Send(Stream({{kFirstMs + 4000, Telemetry(3900)}}));
    QTRY_COMPARE_WITH_TIMEOUT(counting.Count(), sent.size() + 1, kWaitMs);
    QCOMPARE(failing.Count(), sent.size() + 1);
    QCOMPARE(window.errors.size(), 1);
  }

  void reconnectsAfterARefusalAndADroppedConnection() {
    MainWindowUnderTest& window = *window_;
    FramesWindow& frames = *window.Form1.FramesWindow1;
    LoopbackKissServer server;
    QVERIFY(server.Listen());
    const quint16 port = server.Port();
    server.Close();  // nobody listens there now

    const std::string recording = (window.files.path() / "pass.kss").string();
    Connect(recording, port);
    QTRY_VERIFY_WITH_TIMEOUT(
        State().startsWith(
            QStringLiteral("Cannot connect to 127.0.0.1:%1: Connection refused; "
                           "reconnecting in ")
                .arg(port)),
        kWaitMs);

    QVERIFY(server.Listen(port));
    QVERIFY(server.Accept());  // after the first wait of 1 s
    const RecordedFrame before{kFirstMs, Telemetry(3600)};
    const RecordedFrame cut{kFirstMs + 1000, Telemetry(3700)};
    const RecordedFrame after{kFirstMs + 2000, Telemetry(3800)};
    Bytes bytes = Stream({before});
    const Bytes cut_bytes = Stream({cut});
    bytes.insert(bytes.end(), cut_bytes.begin(), cut_bytes.begin() + 30);
    server.Send(bytes);
    QTRY_COMPARE_WITH_TIMEOUT(frames.Model->rowCount(), 1, kWaitMs);
    server.Drop();

    // A connection that delivered a frame is taken up again at once.
    QVERIFY(server.Accept());
    server.Send(Stream({after}));
    QTRY_COMPARE_WITH_TIMEOUT(frames.Model->rowCount(), 2, kWaitMs);
    frames.Live1->Disconnect1->click();
    QCOMPARE(ReadRecordedFrames(recording), (std::vector<RecordedFrame>{before, after}));
    QVERIFY(window.errors.isEmpty());
  }

  // A recording that cannot be made is refused before anything is
  // received, and the dialog comes back with what was typed, for the user
  // to mend it.
  void refusedRecordingBringsTheDialogBack() {
    MainWindowUnderTest& window = *window_;
    const Bytes old_bytes{0xC0, 0x00, 1, 0xC0};
    const std::string existing = window.File("old.kss", old_bytes);
    const std::string in_missing_directory = (window.files.path() / "gone" / "pass.kss").string();
    LoopbackKissServer server;
    QVERIFY(server.Listen());
    for (const auto& [recording, message] :
         {std::pair(existing, QStringLiteral("File already exists.")),
          std::pair(in_missing_directory, QStringLiteral("Directory not found."))}) {
      window.errors.clear();
      window.error_paths.clear();
      window.connect_offers.clear();
      const LiveSettings typed{{"127.0.0.1", server.Port()}, recording};
      window.connect_answers = {typed, std::nullopt};  // then cancelled
      window.Form1.FramesWindow1->Live1->Connect1->click();
      QCOMPARE(window.errors, QStringList{message});
      QCOMPARE(window.error_paths, QStringList{QString::fromStdString(recording)});
      QCOMPARE(window.connect_offers.size(), std::size_t(2));
      QCOMPARE(window.connect_offers[1].server, typed.server);
      QCOMPARE(window.connect_offers[1].recording_path, recording);
      QVERIFY(!window.Form1.Receiving());
      QVERIFY(window.Form1.FramesWindow1->Live1->Connect1->isEnabled());
    }
    QCOMPARE(tavrik::testing::ReadFileBytes(existing), old_bytes);
    QVERIFY(!fs::exists(in_missing_directory));
  }

  // The recording is made with the first frame: a connection that brought
  // none leaves no file, and "Record to..." names the file the frames go
  // to from then on.
  void recordingIsMadeWithTheFirstFrame() {
    MainWindowUnderTest& window = *window_;
    TForm1& Form1 = window.Form1;
    FramesWindow& frames = *Form1.FramesWindow1;
    LoopbackKissServer server;
    QVERIFY(server.Listen());
    const std::string first = (window.files.path() / "pass.kss").string();
    Connect(first, server.Port());
    QVERIFY(server.Accept());
    QTRY_VERIFY_WITH_TIMEOUT(State().startsWith(QStringLiteral("Connected to ")), kWaitMs);
    QCOMPARE(Form1.Edit1->text(), QString::fromStdString(first));

    const std::string next = (window.files.path() / "next.kss").string();
    window.save_answers.push_back(next);
    frames.Live1->RecordTo1->click();
    QCOMPARE(Form1.Edit1->text(), QString::fromStdString(next));
    QVERIFY(State().contains(QStringLiteral("Recording to %1: 0 frames").arg(QString::fromStdString(next))));
    QVERIFY(!fs::exists(next));
    const RecordedFrame frame{kFirstMs, Telemetry(3600)};
    server.Send(Stream({frame}));
    QTRY_COMPARE_WITH_TIMEOUT(frames.Model->rowCount(), 1, kWaitMs);
    QCOMPARE(Form1.Edit1->text(), QString::fromStdString(next));
    frames.Live1->Disconnect1->click();
    QCOMPARE(ReadRecordedFrames(next), std::vector<RecordedFrame>{frame});
    QVERIFY2(!fs::exists(first), "no frame, no file");

    const std::string unused = (window.files.path() / "unused.kss").string();
    Connect(unused, server.Port());
    QVERIFY(server.Accept());
    frames.Live1->Disconnect1->click();
    QVERIFY2(!fs::exists(unused), "no frame, no file");
    QVERIFY(State().endsWith(QStringLiteral("\nNothing recorded in %1").arg(QString::fromStdString(unused))));
    QVERIFY(window.errors.isEmpty());
  }

  // A recording made by someone else since Connect is left alone: the
  // first frame reports it once and the frames go on being shown; "Record
  // to..." refuses a path as Connect does, and goes on in a good one.
  void recordingTakenMeanwhileIsReportedAndRecordToGoesOn() {
    MainWindowUnderTest& window = *window_;
    FramesWindow& frames = *window.Form1.FramesWindow1;
    LoopbackKissServer server;
    QVERIFY(server.Listen());
    const std::string taken = (window.files.path() / "pass.kss").string();
    Connect(taken, server.Port());
    QVERIFY(server.Accept());
    window.File("pass.kss", Bytes{7});
    server.Send(Stream({{kFirstMs, Telemetry(3600)}, {kFirstMs + 1000, Telemetry(3700)}}));
    QTRY_COMPARE_WITH_TIMEOUT(frames.Model->rowCount(), 2, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(window.errors, QStringList{QStringLiteral("File already exists.")},
                              kWaitMs);
    QCOMPARE(window.error_paths, QStringList{QString::fromStdString(taken)});
    QVERIFY2(State().endsWith(QStringLiteral("Recording stopped; nothing recorded in ") +
                              QString::fromStdString(taken) +
                              QStringLiteral(". Record to\u2026 goes on in a new file")),
             qPrintable(State()));
    QCOMPARE(tavrik::testing::ReadFileBytes(taken), Bytes{7});

    const std::string in_missing_directory = (window.files.path() / "gone" / "more.kss").string();
    window.save_answers.push_back(in_missing_directory);
    frames.Live1->RecordTo1->click();
    QCOMPARE(window.errors.back(), QStringLiteral("Directory not found."));
    QVERIFY(State().contains(QStringLiteral("Recording stopped")));

    const std::string elsewhere = (window.files.path() / "more.kss").string();
    window.save_answers.push_back(elsewhere);
    frames.Live1->RecordTo1->click();
    const RecordedFrame next{kFirstMs + 2000, Telemetry(3800)};
    server.Send(Stream({next}));
    QTRY_COMPARE_WITH_TIMEOUT(frames.Model->rowCount(), 3, kWaitMs);
    QCOMPARE(ReadRecordedFrames(elsewhere), std::vector<RecordedFrame>{next});
    QCOMPARE(window.errors.size(), 2);
  }

  // A reception that never got through says so once ended, with why; one
  // that had stood and was lost says it was disconnected.
  void endedReceptionTellsWhetherItEverConnected() {
    MainWindowUnderTest& window = *window_;
    FramesWindow& frames = *window.Form1.FramesWindow1;
    const std::string recording = (window.files.path() / "pass.kss").string();
    {
      tavrik::testing::KissTestServer closed;
      closed.StopListening();
      Connect(recording, closed.Port());
      QTRY_VERIFY_WITH_TIMEOUT(State().startsWith(QStringLiteral("Cannot connect to ")), kWaitMs);
      frames.Live1->Disconnect1->click();
      QCOMPARE(State().section(u'\n', 0, 0),
               QStringLiteral("Could not connect to 127.0.0.1:%1: Connection refused")
                   .arg(closed.Port()));
    }
    {
      LoopbackKissServer server;
      QVERIFY(server.Listen());
      Connect(recording, server.Port());
      QVERIFY(server.Accept());
      QTRY_VERIFY_WITH_TIMEOUT(State().startsWith(QStringLiteral("Connected to ")), kWaitMs);
      server.Drop();
      QTRY_VERIFY_WITH_TIMEOUT(
          State().startsWith(QStringLiteral("Connection to 127.0.0.1:%1 lost").arg(server.Port())),
          kWaitMs);
      frames.Live1->Disconnect1->click();
      QCOMPARE(State().section(u'\n', 0, 0),
               QStringLiteral("Disconnected from 127.0.0.1:%1").arg(server.Port()));
    }
    QVERIFY(window.errors.isEmpty());
  }

  // "Connect..." offers the server and the recording folder of the last
  // reception started; the first time, today's defaults.
  void connectOffersTheLastServerAndFolder() {
    MainWindowUnderTest& window = *window_;
    FramesWindow& frames = *window.Form1.FramesWindow1;
    const fs::path folder = window.files.path() / "passes";
    fs::create_directory(folder);
    LoopbackKissServer server;
    QVERIFY(server.Listen());
    window.connect_answers = {LiveSettings{{"localhost", server.Port()}, (folder / "pass.kss").string()}};
    frames.Live1->Connect1->click();
    QVERIFY(window.Form1.Receiving());
    frames.Live1->Disconnect1->click();
    window.connect_answers = {std::nullopt};
    frames.Live1->Connect1->click();

    QCOMPARE(window.connect_offers.size(), std::size_t(2));
    const LiveSettings& first = window.connect_offers[0];
    QCOMPARE(first.server, (tavrik::KissServerAddress{"127.0.0.1", 8001}));
    QCOMPARE(fs::path(first.recording_path).parent_path(), window.run_dir.path());
    const LiveSettings& next = window.connect_offers[1];
    QCOMPARE(next.server, (tavrik::KissServerAddress{"localhost", server.Port()}));
    QCOMPARE(fs::path(next.recording_path).parent_path(), folder);
    QVERIFY(QString::fromStdString(next.recording_path).endsWith(QStringLiteral(".kss")));
  }

  // Quitting, by the close box or by "Exit", asks first while a reception
  // runs: No keeps the program and the reception, Yes ends both.
  void quittingWhileReceivingAsksFirst() {
    MainWindowUnderTest& window = *window_;
    TForm1& Form1 = window.Form1;
    qApp->setQuitOnLastWindowClosed(false);
    LoopbackKissServer server;
    QVERIFY(server.Listen());
    Connect((window.files.path() / "pass.kss").string(), server.Port());
    QVERIFY(server.Accept());

    window.question_answers = {QMessageBox::No, QMessageBox::Yes};
    QVERIFY(!Form1.close());
    QVERIFY(Form1.isVisible());
    QVERIFY(Form1.Receiving());
    Form1.Exit1->trigger();
    QVERIFY(!Form1.isVisible());
    QVERIFY(!Form1.Receiving());
    QCOMPARE(window.questions, QStringList(2, QStringLiteral("Stop the reception and quit?")));

    // Without a reception, nothing is asked.
    Form1.show();
    QVERIFY(Form1.close());
    QCOMPARE(window.questions.size(), 2);
    qApp->setQuitOnLastWindowClosed(true);
  }

  // The disk fills up: the failure once, the frames still shown, and
  // "Record to..." goes on in another file.
  void fullDiskIsReportedOnceAndRecordingGoesOnElsewhere() {
    MainWindowUnderTest& window = *window_;
    FramesWindow& frames = *window.Form1.FramesWindow1;
    const fs::path disk = window.files.path() / "disk";
    fs::create_directory(disk);
    tavrik::testing::TmpfsMount tmpfs(disk, "size=16k");
    if (!tmpfs.mounted()) {
      if (tavrik::testing::MountRequired()) QFAIL(tmpfs.why_not().c_str());
      QSKIP(tmpfs.why_not().c_str());
    }

    LoopbackKissServer server;
    QVERIFY(server.Listen());
    const std::string recording = (disk / "pass.kss").string();
    Connect(recording, server.Port());
    QVERIFY(server.Accept());
    // 16 KiB hold about 260 frames of 63 bytes.
    std::vector<RecordedFrame> sent;
    for (std::uint16_t i = 0; i < 400; ++i) sent.push_back({kFirstMs + i, Telemetry(3000 + i)});
    server.Send(Stream(sent));
    QTRY_COMPARE_WITH_TIMEOUT(frames.Model->rowCount(), 400, kWaitMs);
    QCOMPARE(window.errors, QStringList{QStringLiteral("Disk full.")});
    QCOMPARE(window.error_paths, QStringList{QString::fromStdString(recording)});
    QVERIFY2(State().contains(QStringLiteral("Recording stopped; ") +
                              QString::fromStdString(recording) + QStringLiteral(" holds ")),
             qPrintable(State()));
    const std::vector<RecordedFrame> on_disk = ReadRecordedFrames(recording);
    QVERIFY(on_disk.size() > 100);
    QVERIFY(std::equal(on_disk.begin(), on_disk.end(), sent.begin()));

    const std::string elsewhere = (window.files.path() / "more.kss").string();
    window.save_answers.push_back(elsewhere);
    frames.Live1->RecordTo1->click();
    QCOMPARE(window.save_captions.back(), QStringLiteral("Record to"));
    const RecordedFrame next{kFirstMs + 500, Telemetry(3900)};
    server.Send(Stream({next}));
    QTRY_COMPARE_WITH_TIMEOUT(frames.Model->rowCount(), 401, kWaitMs);
    QVERIFY(State().contains(QStringLiteral("Recording to ")));
    QCOMPARE(ReadRecordedFrames(elsewhere), std::vector<RecordedFrame>{next});
    QCOMPARE(window.errors.size(), 1);
  }

  // Frames coming in neither scroll the table back to the newest row once
  // the user has scrolled away, nor undo a zoom, and find their sorted
  // places.
  void growingKeepsTheUsersView() {
    MainWindowUnderTest& window = *window_;
    FramesWindow& frames = *window.Form1.FramesWindow1;
    LoopbackKissServer server;
    QVERIFY(server.Listen());
    Connect((window.files.path() / "pass.kss").string(), server.Port());
    QVERIFY(server.Accept());
    std::vector<RecordedFrame> sent;
    for (std::uint16_t i = 0; i < 300; ++i) {
      sent.push_back({kFirstMs + i * 1000u, Telemetry(std::uint16_t(3000 + i * 7 % 500))});
    }
    server.Send(Stream({sent.begin(), sent.begin() + 200}));
    QTRY_COMPARE_WITH_TIMEOUT(frames.Model->rowCount(), 200, kWaitMs);
    QScrollBar* scroll = frames.Table1->verticalScrollBar();
    QVERIFY2(scroll->value() > 0, "the newest row, selected, is in view");

    frames.Table1->scrollToTop();
    QCPAxis* time = frames.Plots1->Graph(tavrik::FrameQuantity::kBatteryVoltage)->keyAxis();
    const QCPRange zoomed(double(kFirstMs) / 1000 + 10, double(kFirstMs) / 1000 + 20);
    time->setRange(zoomed);
    server.Send(Stream({sent.begin() + 200, sent.begin() + 250}));
    QTRY_COMPARE_WITH_TIMEOUT(frames.Model->rowCount(), 250, kWaitMs);
    QCOMPARE(scroll->value(), 0);
    QCOMPARE(time->range(), zoomed);
    QCOMPARE(frames.Table1->currentIndex().row(), 249);  // the newest frame, out of view

    frames.Table1->sortByColumn(FrameTableModel::kBattery, Qt::DescendingOrder);
    server.Send(Stream({sent.begin() + 250, sent.end()}));
    QTRY_COMPARE_WITH_TIMEOUT(frames.Model->rowCount(), 300, kWaitMs);
    QCOMPARE(time->range(), zoomed);
    QList<int> grown;
    for (int row = 0; row < 300; ++row) grown << frames.Model->FrameAt(row);
    frames.Model->sort(FrameTableModel::kBattery, Qt::DescendingOrder);
    QList<int> sorted;
    for (int row = 0; row < 300; ++row) sorted << frames.Model->FrameAt(row);
    QCOMPARE(grown, sorted);
    QCOMPARE(frames.Model->FrameAt(frames.Table1->currentIndex().row()), 300);
  }

 private:
  // "Connect..." answered with `recording` and the server on `port`.
  void Connect(const std::string& recording, quint16 port) {
    window_->connect_answers.push_back(LiveSettings{{"127.0.0.1", port}, recording});
    window_->Form1.FramesWindow1->Live1->Connect1->click();
  }

  QString State() const { return window_->Form1.FramesWindow1->Live1->State1->text(); }

  std::unique_ptr<MainWindowUnderTest> window_;
};

QTEST_MAIN(LiveReceptionTest)
#include "live_reception_test.moc"
