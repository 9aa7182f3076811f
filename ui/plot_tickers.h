// The tickers of the frames window's plot axes. ValueTicker labels the
// ticks of a value axis relative to a base when the values lie close
// around a number too long for tick labels (the on-board clock's offset of
// a clock years off: ticks of tenths of a second on -147,367,815 s), the
// base shown once beside the axis; TimeTicker labels times in UTC with as
// many decimals of a second as the tick step needs, so that no two ticks
// read alike. The panes set how many ticks each ticker aims at from their
// size; a ValueTicker never makes more.
#ifndef TAVRIK_UI_PLOT_TICKERS_H_
#define TAVRIK_UI_PLOT_TICKERS_H_

#include <qcustomplot.h>

#include <QString>
#include <optional>

class ValueTicker : public QCPAxisTicker {
 public:
  // The base for ticks over `range`: the middle of the range rounded to a
  // power of ten no finer than the range is wide; nothing when plain
  // labels with six significant digits read well.
  static std::optional<double> BaseFor(const QCPRange& range);
  // The base as it is shown beside the axis: "−147,367,815 s +".
  static QString BaseText(double base, const QString& unit);

  void SetBase(std::optional<double> base) { base_ = base; }
  std::optional<double> Base() const { return base_; }

 protected:
  double getTickStep(const QCPRange& range) override;
  QString getTickLabel(double tick, const QLocale& locale, QChar format_char,
                       int precision) override;

 private:
  std::optional<double> base_;
  double step_ = 1;  // of the ticks being labelled
};

class TimeTicker : public QCPAxisTickerDateTime {
 public:
  TimeTicker();

 protected:
  double getTickStep(const QCPRange& range) override;
};

#endif  // TAVRIK_UI_PLOT_TICKERS_H_
