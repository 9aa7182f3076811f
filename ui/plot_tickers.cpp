#include "plot_tickers.h"

#include <QTimeZone>
#include <algorithm>
#include <cmath>

namespace {

// Plain labels are written with six significant digits ("g"), and in
// exponent form from a million on.
constexpr int kLabelDigits = 6;
constexpr double kPlainLabelLimit = 1e6;
// The ticks a range is divided into, as far as the base is concerned.
constexpr double kTicksForBase = 5;

}  // namespace

std::optional<double> ValueTicker::BaseFor(const QCPRange& range) {
  const double magnitude = std::max(std::abs(range.lower), std::abs(range.upper));
  if (range.size() <= 0 || magnitude == 0) return std::nullopt;
  // Values near one number: the range is narrow beside its distance from 0.
  if (std::abs(range.center()) < 10 * range.size()) return std::nullopt;
  const double step = range.size() / kTicksForBase;
  const int digits =
      static_cast<int>(std::floor(std::log10(magnitude)) - std::floor(std::log10(step))) + 1;
  if (digits <= kLabelDigits - 1 && magnitude < kPlainLabelLimit) return std::nullopt;
  const double unit = std::pow(10.0, std::ceil(std::log10(range.size())));
  return std::round(range.center() / unit) * unit;
}

QString ValueTicker::BaseText(double base, const QString& unit) {
  // Group separators in every locale's form alike, and a true minus sign.
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  const double whole = std::round(base);
  QString number;
  if (whole == base) {
    number = english.toString(static_cast<qlonglong>(whole));
  } else {
    // As many decimals as the base has, up to milliseconds.
    int decimals = 1;
    while (decimals < 3 && std::abs(base * std::pow(10.0, decimals) -
                                    std::round(base * std::pow(10.0, decimals))) > 1e-6) {
      ++decimals;
    }
    number = english.toString(base, 'f', decimals);
  }
  number.replace(u'-', QChar(0x2212));
  return QStringLiteral("%1 %2 +").arg(number, unit);
}

double ValueTicker::getTickStep(const QCPRange& range) {
  // The finest readable step (1, 2, 2.5 or 5 times a power of ten) that
  // makes no more ticks than the tick count: never closer together.
  const double widest = range.size() / std::max(1, tickCount());
  const double power = std::pow(10.0, std::floor(std::log10(widest)));
  step_ = 10 * power;
  for (const double mantissa : {1.0, 2.0, 2.5, 5.0}) {
    if (mantissa * power >= widest * (1 - 1e-9)) {
      step_ = mantissa * power;
      break;
    }
  }
  return step_;
}

QString ValueTicker::getTickLabel(double tick, const QLocale& locale, QChar format_char,
                                  int precision) {
  if (!base_) return QCPAxisTicker::getTickLabel(tick, locale, format_char, precision);
  double relative = tick - *base_;
  // The difference of two large numbers: rounded to a hundredth of the step.
  const double grain = std::pow(10.0, std::floor(std::log10(step_)) - 2);
  relative = std::round(relative / grain) * grain;
  if (relative == 0) return QStringLiteral("0");
  QString label = locale.toString(relative, format_char.toLatin1(), precision);
  if (relative > 0) label.prepend(u'+');
  return label;
}

TimeTicker::TimeTicker() { setTimeZone(QTimeZone::utc()); }

double TimeTicker::getTickStep(const QCPRange& range) {
  const double step = QCPAxisTickerDateTime::getTickStep(range);
  // Steps of less than a second show the milliseconds.
  setDateTimeFormat(step < 1 ? QStringLiteral("yyyy-MM-dd\nhh:mm:ss.zzz")
                              : QStringLiteral("yyyy-MM-dd\nhh:mm:ss"));
  return step;
}
