// TUpDown: clicks on either arrow move the position by one within the
// bounds, over the whole 32-bit range, and are reported after the move.
#include "UpDown.h"

#include <cstdint>
#include <limits>
#include <vector>

#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <QApplication>
#include <QToolButton>

namespace {
// Used as a maximum to show that a step next to the largest 32-bit value neither overflows nor
// wraps.
constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
}

class UpDownTest : public QObject {
  Q_OBJECT

 private slots:
  void clicksMoveWithinTheBounds_data() {
    QTest::addColumn<std::int32_t>("minimum");
    QTest::addColumn<std::int32_t>("maximum");
    QTest::addColumn<std::int32_t>("start");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<std::int32_t>("end");
    QTest::addColumn<int>("reports");  // the arrow at a bound is greyed and takes no click
    QTest::newRow("up inside") << 1 << 100 << 1 << true << 3 << 4 << 3;
    QTest::newRow("down inside") << 1 << 100 << 50 << false << 2 << 48 << 2;
    // Range 1..3 from 2: the first click reaches 3 and is reported, then the greyed up arrow
    // ignores the other two clicks, leaving one report.
    QTest::newRow("up stops at the maximum") << 1 << 3 << 2 << true << 3 << 3 << 1;
    QTest::newRow("down stops at the minimum") << 1 << 3 << 2 << false << 3 << 1 << 1;
    // 32767 up twice gives 32769, so the position is not held in 16 bits.
    QTest::newRow("past sixteen bits") << 1 << 40000 << 32767 << true << 2 << 32769 << 2;
    // From kLargest - 1, one click reaches kLargest and greys the up arrow, so the second click is
    // not reported.
    QTest::newRow("largest position") << 1 << kLargest << kLargest - 1 << true << 2 << kLargest << 1;
  }

  void clicksMoveWithinTheBounds() {
    QFETCH(std::int32_t, minimum);
    QFETCH(std::int32_t, maximum);
    QFETCH(std::int32_t, start);
    QFETCH(bool, up);
    QFETCH(int, clicks);
    QFETCH(std::int32_t, end);
    QFETCH(int, reports);
    TUpDown selector;
    // The range is set first because setPosition clamps to the current bounds; under the default
    // 1..100, a start of 32767 would become 100.
    selector.setRange(minimum, maximum);
    selector.setPosition(start);
    std::vector<std::int32_t> reported;
    // Each report records the position, so the last entry equaling the end shows the signal comes
    // after the move; every row expects at least one report, so back() has an element.
    connect(&selector, &TUpDown::clicked, &selector, [&] { reported.push_back(selector.position()); });
    for (int i = 0; i < clicks; ++i) {
      QTest::mouseClick(up ? selector.upButton() : selector.downButton(), Qt::LeftButton);
    }
    QCOMPARE(selector.position(), end);
    QCOMPARE(reported.size(), std::size_t(reports));
    QCOMPARE(reported.back(), end);  // reported once moved
    QCOMPARE(selector.upButton()->isEnabled(), end < maximum);
    QCOMPARE(selector.downButton()->isEnabled(), end > minimum);
  }

  void wheelStepsAsTheArrowsDo() {
    TUpDown selector;
    selector.setRange(1, 10);
    selector.setPosition(5);
    int reported = 0;
    connect(&selector, &TUpDown::clicked, &selector, [&] { ++reported; });
    const auto turn = [&](int eighths) {
      QWheelEvent wheel(QPointF(5, 5), selector.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, eighths),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(&selector, &wheel);
    };
    // 240 eighths are two notches, 5 to 7, with two reports; the turns below add one report each,
    // four in all.
    turn(240);
    QCOMPARE(selector.position(), 7);
    turn(-120);
    QCOMPARE(selector.position(), 6);
    turn(60);  // half a notch on a touchpad: nothing yet
    QCOMPARE(selector.position(), 6);
    // The carried 60 plus this 60 make one whole notch of 120.
    turn(60);
    QCOMPARE(selector.position(), 7);
    QCOMPARE(reported, 4);
  }

  void rangeKeepsThePositionInside_data() {
    QTest::addColumn<std::int32_t>("minimum");
    QTest::addColumn<std::int32_t>("maximum");
    QTest::addColumn<std::int32_t>("position");
    QTest::addColumn<std::int32_t>("kept_maximum");
    QTest::addColumn<std::int32_t>("kept_position");
    QTest::newRow("position above") << 1 << 3 << 10 << 3 << 3;
    QTest::newRow("position below") << 5 << 9 << 1 << 9 << 5;
    // The maximum 0 is raised to the minimum 1, so position 7 is clamped to 1.
    QTest::newRow("maximum below minimum") << 1 << 0 << 7 << 1 << 1;
  }

  void rangeKeepsThePositionInside() {
    QFETCH(std::int32_t, minimum);
    QFETCH(std::int32_t, maximum);
    QFETCH(std::int32_t, position);
    QFETCH(std::int32_t, kept_maximum);
    QFETCH(std::int32_t, kept_position);
    TUpDown selector;
    // A wide range lets the raw position hold before the narrower range clamps it, for example 10
    // kept, then cut to 3 by 1..3.
    selector.setRange(1, kLargest);
    selector.setPosition(position);
    selector.setRange(minimum, maximum);
    QCOMPARE(selector.maximum(), kept_maximum);
    QCOMPARE(selector.position(), kept_position);
    // Setting the same value again checks that setPosition clamps on its own, not only through
    // setRange.
    selector.setPosition(position);
    QCOMPARE(selector.position(), kept_position);
  }

  void arrowsNeverTakeTheFocus() {
    TUpDown selector;
    QCOMPARE(selector.size(), QSize(20, 25));
    for (QToolButton* button : {selector.upButton(), selector.downButton()}) {
      QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    }
  }
};

QTEST_MAIN(UpDownTest)
#include "UpDown_test.moc"
