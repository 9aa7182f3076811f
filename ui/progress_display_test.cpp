// The main window's progress display on long Opens and Writes: shown while
// the operation runs (the delay made 0, so that a small capture takes
// "long"), gone afterwards, Esc cancelling an Open, and other input kept
// from starting anything in the middle of one.
#include "progress_display.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <functional>
#include <memory>

#include "UpDown.h"
#include "application_setup.h"
#include "main_window_under_test.h"
#include "scratch_settings.h"
#include "testing/telemetry_fields.h"

namespace {

using tavrik::capture::CaptureBuilder;
using tavrik::ui::testing::MainWindowUnderTest;

// One look at the display: whether it is shown, its label's text and its bar's value.
struct Sample {
  bool visible;
  QString text;
  int bar;
};

// Looks at the progress display whenever the window lets events in, and
// does `act` once the display is up.
class Sampler {
 public:
  // The zero-interval timer fires whenever the event loop runs, so during a synchronous Open it
  // samples only when the display lets events in. `display` is captured by reference, so the
  // Sampler must not outlive it. std::exchange empties act_ before calling it, so `act` runs once
  // even if its own key clicks let the timer fire again.
  Sampler(const tavrik::ui::ProgressDisplay& display, std::function<void()> act = {})
      : act_(std::move(act)) {
    QObject::connect(&timer_, &QTimer::timeout, [this, &display] {
      samples.push_back({display.isVisible(), display.Text1->text(), display.Bar1->value()});
      if (display.isVisible() && act_) std::exchange(act_, {})();
    });
    timer_.start(0);
  }

  std::vector<Sample> samples;

 private:
  QTimer timer_;
  std::function<void()> act_;
};

// The texts and places of the main window's controls.
QStringList Look(const TForm1& Form1) {
  QStringList look;
  // Direct children of the central widget only. Each entry joins name, label text, visibility and
  // position, and Edit1's text is added last, so two equal Looks mean no control moved, appeared,
  // vanished or changed its text.
  for (const QWidget* control :
       Form1.centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const auto* label = qobject_cast<const QLabel*>(control);
    look << QStringLiteral("%1 %2 %3 %4")
                .arg(control->objectName(), label != nullptr ? label->text() : QString())
                .arg(control->isVisible())
                .arg(QString::number(control->geometry().x()) + "," +
                     QString::number(control->geometry().y()));
  }
  look << Form1.Edit1->text();
  return look;
}

// Matches the format of any reading report of the 2.5 MB capture, not exact numbers, since which
// report is sampled last depends on timing.
const QRegularExpression kReadingText(
    QStringLiteral("^Reading \\d+\\.\\d of 2\\.5 MB, \\d+ frames found   Esc cancels$"));

}  // namespace

class ProgressDisplayTest : public QObject {
  Q_OBJECT

 private slots:
  // Run once, before any test; init and cleanup then give each test a fresh window.
  void initTestCase() { tavrik::ui::SetUpApplication(*qApp); }
  void init() {
    window_ = std::make_unique<MainWindowUnderTest>();
    // 2.5 MB: three blocks of the reader.
    capture_ = window_->Generated("night.kss", {.seed = 4, .frames = 0, .target_bytes = 2'500'000});
  }
  void cleanup() { window_.reset(); }

  // The first Open keeps the default delay and records the look a finished Open leaves. With the
  // delay at 0, the second Open of the same capture must show the display during reading and end
  // with exactly that look.
  void longOpenShowsProgressThenTheUsualLook() {
    MainWindowUnderTest& window = *window_;
    TForm1& Form1 = window.Form1;
    window.Open(capture_);
    const QStringList usual = Look(Form1);

    Form1.Progress1->SetDelay(std::chrono::milliseconds(0));
    Sampler sampler(*Form1.Progress1);
    window.Open(capture_);
    // Samples exist only if the Open let events in while it ran.
    QVERIFY(!sampler.samples.empty());
    const Sample& shown = sampler.samples.back();
    QVERIFY(shown.visible);
    QVERIFY2(kReadingText.match(shown.text).hasMatch(), qPrintable(shown.text));
    QVERIFY(shown.bar > 0);
    QVERIFY(!Form1.Progress1->isVisible());
    QCOMPARE(Look(Form1), usual);
    QCOMPARE(window.errors, QStringList());
  }

  // With the default delay, this small capture opens before the display would appear, so no sample
  // may see it shown.
  void quickOpenShowsNoProgress() {
    MainWindowUnderTest& window = *window_;
    Sampler sampler(*window.Form1.Progress1);
    window.Open(window.File(
        "pass.kss", CaptureBuilder().NumericTimestamp(1).Telemetry(tavrik::testing::Fields(4000))));
    for (const Sample& sample : sampler.samples) QVERIFY(!sample.visible);
  }

  // Esc is tried from an empty window and with an earlier capture open, since a cancelled Open
  // must leave whichever state was there before.
  void escCancelsTheOpen_data() {
    QTest::addColumn<bool>("after_another_capture");
    QTest::newRow("first Open") << false;
    QTest::newRow("after another capture") << true;
  }

  void escCancelsTheOpen() {
    QFETCH(bool, after_another_capture);
    MainWindowUnderTest& window = *window_;
    TForm1& Form1 = window.Form1;
    const std::string earlier =
        window.File("earlier.kss",
                    CaptureBuilder().NumericTimestamp(1).Telemetry(tavrik::testing::Fields(4000)));
    if (after_another_capture) window.Open(earlier);
    // What a cancelled dialog leaves.
    window.Open(std::nullopt);
    const QStringList cancelled = Look(Form1);
    const bool write_enabled = Form1.Writehexfile1->isEnabled();

    Form1.Progress1->SetDelay(std::chrono::milliseconds(0));
    // Esc is pressed on the main window as soon as the display is seen, that is, in the middle of
    // reading.
    Sampler sampler(*Form1.Progress1, [&Form1] { QTest::keyClick(&Form1, Qt::Key_Escape); });
    window.Open(capture_);
    QCOMPARE(sampler.samples.back().visible, true);
    QCOMPARE(Look(Form1), cancelled);
    QCOMPARE(window.VisibleControls(), QStringList{"Image1"});
    QCOMPARE(Form1.Writehexfile1->isEnabled(), write_enabled);
    // The earlier capture's path stays, or the field stays empty on a first Open.
    QCOMPARE(Form1.Edit1->text(),
             after_another_capture ? QString::fromStdString(earlier) : QString());
    QCOMPARE(window.errors, QStringList());

    // The cancel must not carry over: the same capture now opens fully and Label4 describes it.
    window.Open(capture_);  // and the next Open is not cancelled
    QCOMPARE(Form1.Edit1->text(), QString::fromStdString(capture_));
    QVERIFY(Form1.Label4->text().startsWith(" This file contains"));
  }

  // A capture is open first, so the shortcuts, the UpDown and the close would have something to
  // act on. Afterwards the window must still be open, no frames window shown, the counter and
  // UpDown still at 1, and no question asked.
  void otherInputIsDroppedDuringTheOpen() {
    MainWindowUnderTest& window = *window_;
    TForm1& Form1 = window.Form1;
    window.Open(capture_);
    Form1.Progress1->SetDelay(std::chrono::milliseconds(0));
    Sampler sampler(*Form1.Progress1, [&Form1] {
      QTest::keyClick(Form1.Edit1, Qt::Key_End);
      QTest::keyClick(&Form1, Qt::Key_T, Qt::ControlModifier);
      QTest::keyClick(&Form1, Qt::Key_O, Qt::AltModifier);
      QTest::mouseClick(Form1.UpDown1->upButton(), Qt::LeftButton);
      Form1.windowHandle()->close();
    });
    window.Open(capture_);
    QVERIFY(sampler.samples.back().visible);
    QVERIFY(Form1.isVisible());
    QVERIFY(!Form1.FramesWindow1->isVisible());
    QCOMPARE(Form1.Label1->text(), QStringLiteral("1"));
    QCOMPARE(Form1.UpDown1->position(), 1);
    QVERIFY(window.answers.empty());
    QCOMPARE(window.errors, QStringList());
  }

  // The .HEX writer reports every 65536 lines.
  void longWriteShowsProgress() {
    MainWindowUnderTest& window = *window_;
    TForm1& Form1 = window.Form1;
    window.Open(window.Generated("long.kss", {.seed = 5, .frames = 70'000}));
    Form1.Progress1->SetDelay(std::chrono::milliseconds(0));
    Sampler sampler(*Form1.Progress1);
    // trigger runs the write synchronously, so the samples are complete when it returns.
    Form1.Writehexfile1->trigger();
    QVERIFY(!sampler.samples.empty());
    QCOMPARE(sampler.samples.back().visible, true);
    QCOMPARE(sampler.samples.back().text, QStringLiteral("Writing 65536 of 70000 lines"));
    QCOMPARE(sampler.samples.back().bar, 936);
    QVERIFY(!Form1.Progress1->isVisible());
    QCOMPARE(Form1.Edit1->text(), QStringLiteral(" Writing long.HEX"));
    QCOMPARE(window.errors, QStringList());
  }

 private:
  // Declared before window_, so the scratch settings are in place before the window makes any
  // QSettings, and they are destroyed after it.
  tavrik::ui::testing::ScratchSettings settings_;
  std::unique_ptr<MainWindowUnderTest> window_;
  std::string capture_;
};

// QTEST_MAIN makes the QApplication and runs each private slot as a test, with init and cleanup
// around each one.
QTEST_MAIN(ProgressDisplayTest)
#include "progress_display_test.moc"
