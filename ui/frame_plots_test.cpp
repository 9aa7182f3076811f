// The plots' data and panes without a window around them: the coarse
// series keep each run's extremes and gaps, times are put in order with
// their frames, and the panes zoom together and pick the series that the
// view needs.
#include "frame_plots.h"
#include "testing/frame_list.h"

#include <QRegularExpression>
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

// The plot data of `records`, against reception time.
FramePlotData Finished(const std::vector<FrameRecord>& records) {
  FramePlotData data(TimeAxis::kReception, static_cast<std::int32_t>(records.size()));
  for (const FrameRecord& record : records) data.Add(record);
  data.Finish();
  return data;
}

// Frame `number` received `at_ms` after kStartMs with its clock `offset_ms`
// ahead (negative: behind).
FrameRecord WithClockOffset(std::int32_t number, std::uint64_t at_ms, std::int64_t offset_ms) {
  FrameRecord record = Record(number, at_ms, 3600);
  const std::int64_t onboard = std::int64_t(kStartMs + at_ms) + offset_ms;
  record.values.raw[0] = std::uint64_t(onboard / 1000);
  record.values.raw[1] = std::uint64_t(onboard % 1000);
  return record;
}

// The labels of the ticks of `axis` that lie in its range, as drawn.
QStringList TickLabels(const QCPAxis& axis) {
  QStringList labels;
  const QVector<double> ticks = axis.tickVector();
  const QVector<QString> texts = axis.tickVectorLabels();
  for (qsizetype i = 0; i < ticks.size(); ++i) {
    if (axis.range().contains(ticks[i])) labels << texts[i];
  }
  return labels;
}

// The pixels between the nearest two ticks of `axis` in its range.
double TickSpacing(const QCPAxis& axis) {
  QList<double> pixels;
  for (const double tick : axis.tickVector()) {
    if (axis.range().contains(tick)) pixels << axis.coordToPixel(tick);
  }
  std::sort(pixels.begin(), pixels.end());
  double spacing = 1e9;
  for (qsizetype i = 1; i < pixels.size(); ++i) spacing = std::min(spacing, pixels[i] - pixels[i - 1]);
  return spacing;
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
    // The values fit the frames in view, which the new one is not.
    QVERIFY(!plots.Graph(FrameQuantity::kBatteryVoltage)->valueAxis()->range().contains(3.0));

    plots.ShowAll();
    QVERIFY(plots.Graph(FrameQuantity::kBatteryVoltage)->valueAxis()->range().contains(3.0));
    const FrameRecord thirteenth = Record(13, 40'000, 3000);
    plots.Extend(std::span(&thirteenth, 1));
    QCOMPARE(time->range().upper, start + 40);
  }

  // A pane per pane label, top to bottom, drawing the quantities of its
  // label; a pane of several graphs names them in a legend, which lies
  // over none of them. The time's ticks are labelled on the bottom pane
  // alone.
  void eachPaneDrawsTheQuantitiesOfItsLabel() {
    const tavrik::testing::FrameList frames;
    FramePlots plots(frames);
    plots.Show(Finished({Record(1, 0, 3600)}));
    QStringList panes;
    QStringList graphs;
    for (QCPAxisRect* pane : plots.Plot->axisRects()) {
      panes << pane->axis(QCPAxis::atLeft)->label();
      QStringList names;
      for (QCPGraph* graph : pane->graphs()) names << graph->name();
      graphs << names.join(u'+');
      QCOMPARE(pane->axis(QCPAxis::atBottom)->tickLabels(), pane == plots.Plot->axisRects().back());
      QCOMPARE(pane->insetLayout()->elementCount(), 0);
    }
    QCOMPARE(plots.Legend()->itemCount(), 2);
    QVERIFY(plots.Legend()->hasItemWithPlottable(plots.Graph(FrameQuantity::kSystemCurrent)));
    QVERIFY(plots.Legend()->hasItemWithPlottable(plots.Graph(FrameQuantity::kSolarCurrent)));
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

  // Ticks as many as a pane's height leaves room for, a label's height and
  // more apart, none labelled alike; values close around a large number
  // (a clock years behind, scattered by tenths of a second) are labelled
  // from it, the number shown once above the pane.
  void ticksFitThePaneAndReadDistinctly_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<qint64>("offset_ms");     // of the clock at the first frame
    QTest::addColumn<int>("step_ms");          // its offset's change from frame to frame
    QTest::addColumn<QString>("base");         // shown above the offset's pane, or nothing
    QTest::newRow("very short, a clock behind by years")
        << 300 << qint64(-147'367'815'300) << 40 << QStringLiteral("\u2212147,367,815 s +");
    QTest::newRow("short, a clock behind by years")
        << 480 << qint64(-147'367'815'300) << 40 << QStringLiteral("\u2212147,367,815 s +");
    QTest::newRow("tall, a clock behind by years")
        << 1200 << qint64(-147'367'815'300) << 40 << QStringLiteral("\u2212147,367,815 s +");
    QTest::newRow("a clock ahead by years, drifting seconds")
        << 600 << qint64(147'367'815'000) << 2000 << QStringLiteral("147,367,800 s +");
    QTest::newRow("a clock a second ahead") << 600 << qint64(1'500) << 40 << QString();
  }

  void ticksFitThePaneAndReadDistinctly() {
    QFETCH(int, height);
    QFETCH(qint64, offset_ms);
    QFETCH(int, step_ms);
    QFETCH(QString, base);
    const tavrik::testing::FrameList frames;
    FramePlots plots(frames);
    plots.resize(900, height);
    plots.show();
    std::vector<FrameRecord> records;
    for (int i = 0; i < 20; ++i) {
      records.push_back(
          WithClockOffset(i + 1, std::uint64_t(i) * 10'000, offset_ms + i * step_ms));
    }
    plots.Show(Finished(records));
    const int line = QFontMetrics(plots.Graph(FrameQuantity::kBatteryVoltage)
                                      ->valueAxis()
                                      ->tickLabelFont())
                         .height();
    for (QCPAxisRect* pane : plots.Plot->axisRects()) {
      const QCPAxis& values = *pane->axis(QCPAxis::atLeft);
      const QStringList labels = TickLabels(values);
      // Two ticks at least where there is room for them.
      QVERIFY2(labels.size() >= (pane->height() >= 4 * line ? 2 : 1), qPrintable(values.label()));
      QVERIFY2(QSet<QString>(labels.begin(), labels.end()).size() == labels.size(),
               qPrintable(values.label() + ": " + labels.join(u' ')));
      QVERIFY2(TickSpacing(values) >= 1.25 * line, qPrintable(values.label()));
      for (const QString& label : labels) QVERIFY2(label.size() <= 7, qPrintable(label));
    }
    // More ticks in a taller pane, but never a crowd of them.
    const qsizetype offset_ticks =
        TickLabels(*plots.Graph(FrameQuantity::kClockOffset)->valueAxis()).size();
    QVERIFY(height < 1200 || offset_ticks >= 4);
    QVERIFY(offset_ticks <= 8);

    QCPItemText* shown = plots.BaseText(FrameQuantity::kClockOffset);
    QCOMPARE(shown->visible(), !base.isEmpty());
    if (!base.isEmpty()) {
      QCOMPARE(shown->text(), base);
      // Above the pane, not over its data.
      QVERIFY(shown->position->pixelPosition().y() <=
              plots.Graph(FrameQuantity::kClockOffset)->keyAxis()->axisRect()->top());
    }
    QVERIFY(!plots.BaseText(FrameQuantity::kBatteryVoltage)->visible());

    // The time's ticks too, in view of minutes and of a fraction of a
    // second.
    QCPAxis& time = *plots.Plot->axisRects().back()->axis(QCPAxis::atBottom);
    for (const double span_s : {190.0, 0.4}) {
      time.setRange(double(kStartMs) / 1000, double(kStartMs) / 1000 + span_s);
      plots.Plot->replot();
      const QStringList times = TickLabels(time);
      QVERIFY(times.size() >= 2);
      QCOMPARE(QSet<QString>(times.begin(), times.end()).size(), times.size());
      QVERIFY(TickSpacing(time) >= QFontMetrics(time.tickLabelFont())
                                       .horizontalAdvance(QStringLiteral("2022-11-23")));
    }
  }

  // Beside the data of its pane, never over any pane's data.
  void legendLiesBesideThePanes() {
    const tavrik::testing::FrameList frames;
    FramePlots plots(frames);
    plots.resize(900, 600);
    plots.show();
    plots.Show(Finished({Record(1, 0, 3600), Record(2, 10'000, 3700)}));
    const QRect legend = plots.Legend()->outerRect();
    QVERIFY(!legend.isEmpty());
    for (QCPAxisRect* pane : plots.Plot->axisRects()) {
      QVERIFY(!legend.intersects(pane->rect()));
    }
    const QCPAxisRect* currents = plots.Graph(FrameQuantity::kSolarCurrent)->keyAxis()->axisRect();
    QVERIFY(legend.left() >= currents->rect().right());
    QVERIFY(legend.top() >= currents->outerRect().top());
    QVERIFY(legend.bottom() <= currents->outerRect().bottom());
  }

  // The lowest and highest value in a time range, from the coarse series
  // inside it and the full one at its ends, are those of every point there.
  void valueRangeIsThatOfThePointsInView_data() {
    QTest::addColumn<int>("first");  // the first and last point in view
    QTest::addColumn<int>("last");
    constexpr int kRun = FramePlotData::kCoarseRunLength;
    QTest::newRow("within a run") << 3 << 9;
    QTest::newRow("across one run's end") << kRun - 5 << kRun + 5;
    QTest::newRow("many runs, partial ends") << 7 << 40 * kRun + 3;
    QTest::newRow("whole runs") << kRun << 5 * kRun - 1;
    QTest::newRow("to the end") << 2 * kRun + 1 << 100 * kRun + 29;
    QTest::newRow("one point") << 500 << 500;
  }

  void valueRangeIsThatOfThePointsInView() {
    QFETCH(int, first);
    QFETCH(int, last);
    constexpr int kPoints = 100 * FramePlotData::kCoarseRunLength + 30;
    std::vector<FrameRecord> records;
    for (int i = 0; i < kPoints; ++i) {
      std::optional<std::uint64_t> battery = 3000 + std::uint64_t(i * 7919 % 1201);
      if (i % 13 == 0) battery.reset();
      records.push_back(Record(i + 1, std::uint64_t(i) * 1000, battery));
    }
    const FramePlotData data = Finished(records);
    const QCPRange times(data.Times()->at(first)->key, data.Times()->at(last)->key);
    double lowest = 1e9;
    double highest = -1e9;
    for (int i = first; i <= last; ++i) {
      const double value = data.Full(FrameQuantity::kBatteryVoltage)->at(i)->value;
      if (std::isnan(value)) continue;
      lowest = std::min(lowest, value);
      highest = std::max(highest, value);
    }
    const std::optional<QCPRange> range = data.ValueRange(FrameQuantity::kBatteryVoltage, times);
    if (lowest > highest) {
      QVERIFY(!range);
      return;
    }
    QVERIFY(range);
    QCOMPARE(range->lower, lowest);
    QCOMPARE(range->upper, highest);
  }

  // A zoom or a pan fits each pane's values to the frames in view, with a
  // small margin.
  void zoomFitsTheValuesInView() {
    const tavrik::testing::FrameList frames;
    FramePlots plots(frames);
    plots.resize(900, 600);
    plots.show();
    std::vector<FrameRecord> records;
    for (int i = 0; i < 200; ++i) {
      // 3.0 to 3.1 V in the first half, 4.0 to 4.1 V in the second.
      records.push_back(Record(i + 1, std::uint64_t(i) * 1000,
                               (i < 100 ? 3000 : 4000) + std::uint64_t(i % 2) * 100));
    }
    plots.Show(Finished(records));
    QCPAxis* battery = plots.Graph(FrameQuantity::kBatteryVoltage)->valueAxis();
    QVERIFY(battery->range().contains(3.0) && battery->range().contains(4.1));

    const double start = double(kStartMs) / 1000;
    plots.Graph(FrameQuantity::kPaTemperature)->keyAxis()->setRange(start + 10, start + 50);
    QVERIFY(battery->range().contains(3.0) && battery->range().contains(3.1));
    QVERIFY(battery->range().lower > 2.98 && battery->range().upper < 3.12);

    plots.Graph(FrameQuantity::kPaTemperature)->keyAxis()->moveRange(100);  // a pan
    QVERIFY(battery->range().contains(4.0) && battery->range().contains(4.1));
    QVERIFY(battery->range().lower > 3.98);
  }

  // The frame the main window shows is marked on every pane at its time,
  // on either time axis, and not at all when it has no time there.
  void selectedFrameIsMarkedOnEveryPane() {
    tavrik::testing::FrameList frames;
    std::vector<FrameRecord> records;
    for (int i = 0; i < 5; ++i) records.push_back(Record(i + 1, std::uint64_t(i) * 1000, 3600));
    records[4].reception = {};
    frames.Replace(records);
    FramePlots plots(frames);
    plots.resize(900, 600);
    plots.show();
    plots.ShowSelected(3);
    plots.Show(Finished(records));
    const double third = double(kStartMs) / 1000 + 2;
    for (const FrameQuantity quantity : tavrik::kFrameQuantities) {
      const QCPItemStraightLine* mark = plots.SelectedMark(quantity);
      QVERIFY(mark->visible());
      QCOMPARE(mark->point1->key(), third);
      QCOMPARE(mark->point2->key(), third);
      QCOMPARE(mark->clipAxisRect(), plots.Graph(quantity)->keyAxis()->axisRect());
    }

    FramePlotData onboard(TimeAxis::kOnboard, 5);
    for (const FrameRecord& record : records) onboard.Add(record);
    onboard.Finish();
    plots.Show(std::move(onboard));
    QCOMPARE(plots.SelectedMark(FrameQuantity::kClockOffset)->point1->key(), third + 1.5);

    plots.Show(Finished(records));
    plots.ShowSelected(5);  // no reception time
    QVERIFY(!plots.SelectedMark(FrameQuantity::kSolarCurrent)->visible());
  }

  // The readout's text, however long, never widens the plots.
  void readoutKeepsItsWidth() {
    const tavrik::testing::FrameList frames;
    FramePlots plots(frames);
    const int width = plots.minimumSizeHint().width();
    plots.Readout->setText(QString(500, u'W'));
    QCOMPARE(plots.minimumSizeHint().width(), width);
    QCOMPARE(plots.sizeHint().width(), FramePlots(frames).sizeHint().width());
  }

  // Without frames, every pane says so in its middle, and no time axis of
  // 1970 is labelled; frames arriving live bring the axes back.
  void withoutFramesThePanesSaySo() {
    const tavrik::testing::FrameList frames;
    FramePlots plots(frames);
    plots.resize(900, 600);
    plots.show();
    plots.Plot->replot();
    for (const FrameQuantity quantity : tavrik::kFrameQuantities) {
      const QCPItemText* text = plots.NoFramesText(quantity);
      QVERIFY(text->visible());
      QCOMPARE(text->text(), QStringLiteral("No frames"));
      const QCPAxisRect* pane = plots.Graph(quantity)->keyAxis()->axisRect();
      const QRect inside = pane->rect();
      QCOMPARE(text->position->pixelPosition(),
               QPointF(inside.left() + inside.width() / 2.0, inside.top() + inside.height() / 2.0));
      QVERIFY(!plots.Graph(quantity)->keyAxis()->tickLabels());
      QVERIFY(!plots.Graph(quantity)->valueAxis()->tickLabels());
    }
    const FrameRecord first = Record(1, 0, 3600);
    plots.Extend(std::span(&first, 1));
    QVERIFY(!plots.NoFramesText(FrameQuantity::kBatteryVoltage)->visible());
    QVERIFY(plots.Plot->axisRects().back()->axis(QCPAxis::atBottom)->tickLabels());
    QVERIFY(plots.Graph(FrameQuantity::kBatteryVoltage)->valueAxis()->tickLabels());
  }

  // A saved plot is titled with the capture's name and the times in view,
  // and its lines are hairlines in a PDF.
  void savedPlotIsTitled() {
    const tavrik::testing::FrameList frames("night.kss");
    FramePlots plots(frames);
    plots.resize(900, 600);
    plots.show();
    plots.Show(Finished({Record(1, 0, 3600), Record(2, 9'000, 3700)}));
    QCOMPARE(plots.Title(), QStringLiteral("night.kss, 2022-11-23 23:08:02 to 23:08:11 UTC"));
    const int rows = plots.Plot->plotLayout()->rowCount();
    QVERIFY(QImage::fromData(plots.Picture(FramePlots::PictureFormat::kPng)).height() ==
            plots.Plot->height());
    QCOMPARE(plots.Plot->plotLayout()->rowCount(), rows);  // the title is gone again
    const QByteArray pdf = plots.Picture(FramePlots::PictureFormat::kPdf);
    QVERIFY(pdf.startsWith("%PDF"));
    QCOMPARE(plots.Plot->plotLayout()->rowCount(), rows);
    // Every line width the page's drawing sets ("W w") is a device pixel
    // at most, a quarter of a point.
    QStringList widths;
    for (qsizetype at = pdf.indexOf("stream"); at >= 0; at = pdf.indexOf("stream", at + 1)) {
      if (pdf.mid(at - 3, 3) == "end") continue;
      const qsizetype begin = pdf.indexOf('\n', at) + 1;
      const QByteArray deflated = pdf.mid(begin, pdf.indexOf("endstream", begin) - begin);
      if (!deflated.startsWith('\x78')) continue;  // not compressed by zlib
      QByteArray sized(4, 0);
      sized[1] = 0x10;  // qUncompress's size hint, 1 MiB
      const QByteArray drawing = qUncompress(sized + deflated);
      static const QRegularExpression kWidth(QStringLiteral("([0-9.]+) w\\b"));
      for (const QRegularExpressionMatch& match : kWidth.globalMatch(QString::fromLatin1(drawing)))
        widths << match.captured(1);
    }
    QVERIFY(!widths.isEmpty());
    for (const QString& width : widths) QVERIFY2(width.toDouble() <= 1, qPrintable(width));
  }

  // Under a dark palette the canvas is dark and its texts and lines light.
  void followsThePalette() {
    const tavrik::testing::FrameList frames;
    FramePlots plots(frames);
    plots.Show(Finished({Record(1, 0, 3600), Record(2, 9'000, 3700)}));
    const QPalette light = QApplication::palette();
    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    dark.setColor(QPalette::Base, QColor(20, 20, 20));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    QApplication::setPalette(dark);
    QApplication::processEvents();  // the palette reaches the widgets by a posted event
    const QCPAxis* values = plots.Graph(FrameQuantity::kBatteryVoltage)->valueAxis();
    QCOMPARE(values->tickLabelColor(), QColor(230, 230, 230));
    QCOMPARE(values->labelColor(), QColor(230, 230, 230));
    QCOMPARE(values->basePen().color(), QColor(230, 230, 230));
    QCOMPARE(plots.Legend()->brush().color(), QColor(20, 20, 20));
    QCOMPARE(plots.Legend()->textColor(), QColor(230, 230, 230));
    QImage canvas = plots.Plot->toPixmap(200, 200).toImage();
    QCOMPARE(canvas.pixelColor(1, 1), QColor(20, 20, 20));
    QApplication::setPalette(light);
    QApplication::processEvents();
    QCOMPARE(values->tickLabelColor(), light.color(QPalette::Text));
  }
};

QTEST_MAIN(FramePlotsTest)
#include "frame_plots_test.moc"
