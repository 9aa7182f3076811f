// The plots' data and panes without a window around them: the coarse
// series keep each run's extremes and gaps, times are put in order with
// their frames, and the panes zoom together and pick the series that the
// view needs.
#include "frame_plots.h"

#include <QTest>
#include <cmath>

#include "application_setup.h"

namespace {

using tavrik::FrameQuantity;
using tavrik::FrameRecord;

constexpr std::uint64_t kStartMs = 1'669'244'882'000;

// Frame `number` received `at_ms` after kStartMs with `battery_mv` (none:
// a frame cut off before it), its clock 1.5 s ahead.
FrameRecord Record(std::int32_t number, std::uint64_t at_ms,
                   std::optional<std::uint64_t> battery_mv) {
  FrameRecord record;
  record.number = number;
  record.reception.kind = tavrik::ReceptionTime::Kind::kNumeric;
  record.reception.milliseconds = kStartMs + at_ms;
  const std::uint64_t onboard = kStartMs + at_ms + 1500;
  record.values.raw = {onboard / 1000, onboard % 1000, battery_mv, 300, 2000, 250};
  return record;
}

QList<double> Values(const QCPGraphDataContainer& points) {
  QList<double> values;
  for (auto point = points.constBegin(); point != points.constEnd(); ++point)
    values << point->value;
  return values;
}

}  // namespace

class FramePlotsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { tavrik::ui::SetUpApplication(*qApp); }

  void coarseSeriesKeepsTheExtremesAndTheGapsOfEachRun() {
    constexpr int kRun = FramePlotData::kCoarseRunLength;
    FramePlotData data(TimeAxis::kReception, 3 * kRun);
    for (int i = 0; i < 3 * kRun; ++i) {
      std::optional<std::uint64_t> battery = 3500 + std::uint64_t(i % 7);
      if (i == 10) battery = 3000;  // the first run's lowest, before its highest
      if (i == 20) battery = 4200;
      if (i == 30 || i == 31) battery.reset();
      if (i >= 2 * kRun) battery.reset();  // a run without any value
      data.Add(Record(i + 1, std::uint64_t(i) * 1000, battery));
    }
    data.Finish();
    QCOMPARE(data.PointCount(), 3 * kRun);
    const QCPGraphDataContainer& coarse = *data.Coarse(FrameQuantity::kBatteryVoltage);
    QCOMPARE(coarse.size(), 3 + 2 + 1);
    const QList<double> values = Values(coarse);
    QCOMPARE(values[0], 3.0);
    QCOMPARE(values[1], 4.2);
    QVERIFY(std::isnan(values[2]));
    QCOMPARE(coarse.at(2)->key, double(kStartMs) / 1000 + 30);
    QCOMPARE(values[3], 3.506);  // the highest comes first here
    QCOMPARE(values[4], 3.5);
    QVERIFY(std::isnan(values[5]));
    // A steady value: one point a run.
    QCOMPARE(data.Coarse(FrameQuantity::kSystemCurrent)->size(), 3);
  }

  void timesArePutInOrderWithTheirFrames() {
    FramePlotData data(TimeAxis::kReception, 4);
    data.Add(Record(1, 3000, 3600));
    data.Add(Record(2, 1000, 3700));
    FrameRecord untimed = Record(3, 0, 3800);
    untimed.reception = {};
    data.Add(untimed);
    data.Add(Record(4, 1000, 3900));
    data.Finish();
    QCOMPARE(data.PointCount(), 3);
    QCOMPARE((QList<int>{data.FrameAt(0), data.FrameAt(1), data.FrameAt(2)}),
             (QList<int>{2, 4, 1}));
    const QList<double> battery = Values(*data.Full(FrameQuantity::kBatteryVoltage));
    QCOMPARE(battery.size(), 3);
    QCOMPARE(battery[0], 3.7);
    QCOMPARE(battery[1], 3.9);
    QCOMPARE(battery[2], 3.6);
    QCOMPARE(data.Full(FrameQuantity::kClockOffset)->at(0)->value, 1.5);
  }

  void panesZoomTogetherAndDrawTheSeriesTheViewNeeds() {
    tavrik::DecoderView view;
    tavrik::DecoderController controller(view, tavrik::DateTimeFormat::Iso8601());
    FramePlots plots(controller);
    plots.resize(900, 600);
    plots.show();
    constexpr int kFrames = 3 * FramePlots::kMostFullPoints;
    FramePlotData data(TimeAxis::kReception, kFrames);
    for (int i = 0; i < kFrames; ++i)
      data.Add(Record(i + 1, std::uint64_t(i) * 10'000, 3300 + std::uint64_t(i % 900)));
    data.Finish();
    plots.Show(std::move(data));
    QVERIFY(plots.DrawsCoarseSeries());
    QCOMPARE(plots.Graph(FrameQuantity::kPaTemperature)->data(),
             plots.Data().Coarse(FrameQuantity::kPaTemperature));

    // A tenth of the time in view, set on one pane: every pane follows.
    QCPAxis* battery_time = plots.Graph(FrameQuantity::kBatteryVoltage)->keyAxis();
    const double start = double(kStartMs) / 1000;
    battery_time->setRange(start, start + kFrames * 10.0 / 10);
    for (const FrameQuantity quantity : tavrik::kFrameQuantities) {
      QCOMPARE(plots.Graph(quantity)->keyAxis()->range(), battery_time->range());
    }
    QVERIFY(!plots.DrawsCoarseSeries());
    QCOMPARE(plots.Graph(FrameQuantity::kSolarCurrent)->data(),
             plots.Data().Full(FrameQuantity::kSolarCurrent));

    // The mouse wheel zooms out again.
    QCPGraph* offset = plots.Graph(FrameQuantity::kClockOffset);
    const QPoint inside(plots.Plot->width() / 2, qRound(offset->valueAxis()->coordToPixel(1.5)));
    QWheelEvent wheel(inside, plots.Plot->mapToGlobal(inside), {}, QPoint(0, -120 * 20),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(plots.Plot, &wheel);
    QVERIFY(battery_time->range().size() > kFrames * 10.0 / 2);
    QCOMPARE(offset->keyAxis()->range(), battery_time->range());
    QVERIFY(plots.DrawsCoarseSeries());

    plots.ShowAll();
    QCOMPARE(battery_time->range().lower, start);
  }
};

QTEST_MAIN(FramePlotsTest)
#include "frame_plots_test.moc"
