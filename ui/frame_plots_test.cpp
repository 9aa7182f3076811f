// The plots' data and panes without a window around them: the coarse
// series keep each run's extremes and gaps, times are put in order with
// their frames, and the panes zoom together and pick the series that the
// view needs.
#include "frame_plots.h"
#include "testing/frame_list.h"

#include <QTest>
#include <cmath>
#include <span>
#include <vector>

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

// Every point of a series, for comparing two series whole.
QList<std::pair<double, double>> Points(const QCPGraphDataContainer& points) {
  QList<std::pair<double, double>> all;
  for (auto point = points.constBegin(); point != points.constEnd(); ++point) {
    all.append({point->key, std::isnan(point->value) ? -1e300 : point->value});
  }
  return all;
}

QList<int> Frames(const FramePlotData& data) {
  QList<int> frames;
  for (int i = 0; i < data.PointCount(); ++i) frames << data.FrameAt(i);
  return frames;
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

  // Frames added after Finish land where Add and Finish put them, with the
  // same coarse series: in time order, later frames of one moment after
  // the earlier ones.
  void extendGivesWhatAddingEverythingGives_data() {
    QTest::addColumn<QList<int>>("seconds");  // of each frame, in capture order
    QTest::addColumn<int>("finished");        // frames added before Finish
    constexpr int kRun = FramePlotData::kCoarseRunLength;
    QList<int> steady;
    for (int i = 0; i < 3 * kRun + 5; ++i) steady << i;
    QTest::newRow("in time order, across runs") << steady << kRun + 3;
    QTest::newRow("nothing before") << steady << 0;
    QList<int> late = steady;
    late.insert(kRun + 10, 2);  // received late: an earlier moment in the first run
    late.insert(kRun + 20, 2 * kRun + 1);
    QTest::newRow("earlier than points there") << late << kRun + 5;
    QList<int> same(2 * kRun, 7);  // every frame at one moment
    same << 3 << 7 << 9;
    QTest::newRow("one moment") << same << kRun;
  }

  void extendGivesWhatAddingEverythingGives() {
    QFETCH(QList<int>, seconds);
    QFETCH(int, finished);
    std::vector<FrameRecord> records;
    for (int i = 0; i < seconds.size(); ++i) {
      std::optional<std::uint64_t> battery = 3000 + std::uint64_t(i * 37 % 500);
      if (i % 11 == 0) battery.reset();
      records.push_back(Record(i + 1, std::uint64_t(seconds[i]) * 1000, battery));
    }
    records[3].reception = {};  // no time: not plotted against reception

    FramePlotData whole(TimeAxis::kReception, int(records.size()));
    for (const FrameRecord& record : records) whole.Add(record);
    whole.Finish();

    FramePlotData grown(TimeAxis::kReception, finished);
    for (int i = 0; i < finished; ++i) grown.Add(records[std::size_t(i)]);
    grown.Finish();
    const std::span<const FrameRecord> rest(records.begin() + finished, records.end());
    // In two pieces, as two reads of a live reception.
    grown.Extend(rest.first(rest.size() / 2));
    grown.Extend(rest.subspan(rest.size() / 2));

    QCOMPARE(Frames(grown), Frames(whole));
    for (const FrameQuantity quantity : tavrik::kFrameQuantities) {
      QCOMPARE(Points(*grown.Full(quantity)), Points(*whole.Full(quantity)));
      QCOMPARE(Points(*grown.Coarse(quantity)), Points(*whole.Coarse(quantity)));
    }
  }

  // Frames added while the user looks at part of the pass leave the view
  // where it is; while all of it is in view, it stays so.
  void extendKeepsTheUsersZoom() {
    const tavrik::testing::FrameList frames;
    FramePlots plots(frames);
    plots.resize(900, 600);
    plots.show();
    FramePlotData data(TimeAxis::kReception, 10);
    for (int i = 0; i < 10; ++i) data.Add(Record(i + 1, std::uint64_t(i) * 1000, 3600));
    data.Finish();
    plots.Show(std::move(data));
    QCPAxis* time = plots.Graph(FrameQuantity::kBatteryVoltage)->keyAxis();
    const double start = double(kStartMs) / 1000;

    const FrameRecord eleventh = Record(11, 20'000, 4200);
    plots.Extend(std::span(&eleventh, 1));
    QCOMPARE(time->range().upper, start + 20);
    QVERIFY2(plots.Graph(FrameQuantity::kBatteryVoltage)->valueAxis()->range().contains(4.2),
             "the value range takes in the new value");

    time->setRange(start + 2, start + 5);  // as a drag or the wheel sets it
    const FrameRecord twelfth = Record(12, 30'000, 3000);
    plots.Extend(std::span(&twelfth, 1));
    QCOMPARE(time->range(), QCPRange(start + 2, start + 5));
    QCOMPARE(plots.Graph(FrameQuantity::kPaTemperature)->keyAxis()->range(), time->range());
    QCOMPARE(plots.Data().PointCount(), 12);
    QVERIFY(plots.Graph(FrameQuantity::kBatteryVoltage)->valueAxis()->range().contains(3.0));

    plots.ShowAll();
    const FrameRecord thirteenth = Record(13, 40'000, 3000);
    plots.Extend(std::span(&thirteenth, 1));
    QCOMPARE(time->range().upper, start + 40);
  }

  // A pane per pane label, top to bottom, drawing the quantities of its
  // label; a pane of several graphs names them in a legend. The time's
  // ticks are labelled on the bottom pane alone.
  void eachPaneDrawsTheQuantitiesOfItsLabel() {
    const tavrik::testing::FrameList frames;
    const FramePlots plots(frames);
    QStringList panes;
    QStringList graphs;
    for (QCPAxisRect* pane : plots.Plot->axisRects()) {
      panes << pane->axis(QCPAxis::atLeft)->label();
      QStringList names;
      for (QCPGraph* graph : pane->graphs()) names << graph->name();
      graphs << names.join(u'+');
      QCOMPARE(pane->axis(QCPAxis::atBottom)->tickLabels(), pane == plots.Plot->axisRects().back());
      QCOMPARE(pane->insetLayout()->elementCount(), names.size() > 1 ? 1 : 0);
    }
    QCOMPARE(panes,
             (QStringList{"Battery (V)", "Current (mA)", "PA (\u00B0C)", "Clock offset (s)"}));
    QCOMPARE(graphs, (QStringList{"", "System+Solar", "", ""}));
    QCOMPARE(plots.Graph(FrameQuantity::kSolarCurrent)->valueAxis()->label(),
             QStringLiteral("Current (mA)"));
    QCOMPARE(plots.Graph(FrameQuantity::kClockOffset)->valueAxis()->label(),
             QStringLiteral("Clock offset (s)"));
  }

  void panesZoomTogetherAndDrawTheSeriesTheViewNeeds() {
    const tavrik::testing::FrameList frames;
    FramePlots plots(frames);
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
