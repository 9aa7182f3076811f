/*
 * Builds the plain text of a pass summary, one line per figure, joined by newlines with no
 * trailing newline. It starts with frame counts, reception times and span, and gaps longer than a
 * minute. A table follows with each quantity's minimum, mean and maximum in fixed-width columns.
 * It ends with the on-board clock's offset, drift with its interval, and jumps. Lists of gaps and
 * jumps stop after kGapsListed entries and count the rest. Any figure the summary lacks is shown
 * as a dash.
 */
#include "pass_summary_text.h"

#include <QStringList>

#include "decoder/frames/civil_time.h"

namespace {

using tavrik::FrameQuantity;

// Names are left-aligned in 20 characters (a negative width to arg pads on the right), and figures
// are right-aligned in 9, so the columns line up under the header.
constexpr int kNameWidth = 20;
constexpr int kFigureWidth = 9;

QString UtcText(std::int64_t ms) {
  char text[tavrik::kIsoUtcMaxSize];
  // The writer returns the end of what it wrote, so the text's length is the end minus the
  // buffer's start.
  const char* end = tavrik::WriteIsoUtcMilliseconds(ms, text);
  return QString::fromLatin1(text, end - text);
}

// "D d HH:MM:SS.mmm", without the days when there are none.
QString DurationText(std::uint64_t ms) {
  // For example, 90061001 ms gives 90061 s, so 1 day, 25 % 24 = 1 hour, 1501 % 60 = 1 minute and 1
  // second: "1 d 01:01:01.001". Hours wrap at 24 because the days carry the rest.
  const std::uint64_t seconds = ms / 1000;
  const QString time = QStringLiteral("%1:%2:%3.%4")
                           .arg(seconds / 3600 % 24, 2, 10, QLatin1Char('0'))
                           .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                           .arg(seconds % 60, 2, 10, QLatin1Char('0'))
                           .arg(ms % 1000, 3, 10, QLatin1Char('0'));
  const std::uint64_t days = seconds / 86400;
  return days == 0 ? time : QStringLiteral("%1 d %2").arg(days).arg(time);
}

QString Number(double value, int decimals) { return QString::number(value, 'f', decimals); }

QString Signed(double value, int decimals) {
  // Only the plus is added: QString::number already writes the minus of a negative value, and zero
  // reads "+0.000".
  return (value >= 0 ? QStringLiteral("+") : QString()) + Number(value, decimals);
}

// "On-board clock jumps: N frames", then the first kGapsListed of them.
QString ClockJumpsText(const std::vector<std::int32_t>& jumps) {
  // The count covers every jump. With 12 jumps, the first 10 frame numbers are listed, then " and
  // 2 more".
  QString text = QStringLiteral("On-board clock jumps: %1 %2")
                     .arg(jumps.size())
                     .arg(jumps.size() == 1 ? QStringLiteral("frame") : QStringLiteral("frames"));
  if (jumps.empty()) return text;
  QStringList listed;
  for (std::size_t i = 0; i < jumps.size() && i < std::size_t{kGapsListed}; ++i)
    listed << QString::number(jumps[i]);
  text += QStringLiteral(": ") + listed.join(QStringLiteral(", "));
  if (jumps.size() > std::size_t{kGapsListed})
    text += QStringLiteral(" and %1 more").arg(jumps.size() - std::size_t{kGapsListed});
  return text;
}

}  // namespace

QString PassSummaryText(const tavrik::PassSummary& summary) {
  QStringList lines;
  lines << QStringLiteral("Frames: %1").arg(summary.frames);
  lines << QStringLiteral("Frames with fields that cannot be read: %1")
               .arg(summary.frames_with_unreadable_fields);
  lines
      << QStringLiteral("Frames with a reception time: %1").arg(summary.frames_with_reception_time);
  // Times and the span are shown only when both the first and the last reception are known.
  if (summary.first_reception_ms && summary.last_reception_ms) {
    lines << QStringLiteral("First received: %1").arg(UtcText(*summary.first_reception_ms));
    lines << QStringLiteral("Last received:  %1").arg(UtcText(*summary.last_reception_ms));
    lines << QStringLiteral("Span: %1").arg(DurationText(*summary.SpanMilliseconds()));
  }
  // The count covers every gap, but only the first kGapsListed are written out, with the duration
  // from to_ms - from_ms.
  lines << QStringLiteral("Gaps longer than a minute: %1").arg(summary.gaps.size());
  for (std::size_t i = 0; i < summary.gaps.size() && i < std::size_t{kGapsListed}; ++i) {
    const tavrik::ReceptionGap& gap = summary.gaps[i];
    lines << QStringLiteral("  %1 after frame %2, until frame %3 at %4")
                 .arg(DurationText(static_cast<std::uint64_t>(gap.to_ms - gap.from_ms)))
                 .arg(gap.frame_before)
                 .arg(gap.frame_after)
                 .arg(UtcText(gap.to_ms));
  }
  if (summary.gaps.size() > std::size_t{kGapsListed}) {
    lines << QStringLiteral("  and %1 more").arg(summary.gaps.size() - std::size_t{kGapsListed});
  }
  // A blank line, then the header, its empty first column padded like the names so each heading
  // sits over its figures.
  lines << QString()
        << QStringLiteral("%1 %2 %3 %4")
               .arg(QString(), -kNameWidth)
               .arg(QStringLiteral("minimum"), kFigureWidth)
               .arg(QStringLiteral("mean"), kFigureWidth)
               .arg(QStringLiteral("maximum"), kFigureWidth);
  // The lowest and highest values with their quantity's decimals, the mean
  // with one more.
  for (const FrameQuantity quantity : tavrik::kFrameQuantities) {
    const tavrik::FrameValue& value = tavrik::ValueOf(quantity);
    const tavrik::QuantityStatistics& statistics = summary[quantity];
    // A quantity that no frame carried shows a single dash in place of the three figures.
    QString figures = QStringLiteral("\u2013");
    if (statistics.frames > 0) {
      // With a quantity of 1 decimal, the minimum and maximum read like "12.3" and the mean like
      // "12.34".
      figures = QStringLiteral("%1 %2 %3")
                    .arg(Number(statistics.minimum, value.decimals), kFigureWidth)
                    .arg(Number(statistics.mean, value.decimals + 1), kFigureWidth)
                    .arg(Number(statistics.maximum, value.decimals), kFigureWidth);
    }
    lines << QStringLiteral("%1 %2")
                 .arg(QString::fromUtf8(value.shown.summary), -kNameWidth)
                 .arg(figures);
  }
  lines << QString();
  // The offset, drift and interval show three decimals with an explicit sign, or a dash when the
  // summary has none.
  lines << QStringLiteral("On-board clock offset (median): %1")
               .arg(summary.clock_offset_s
                        ? Signed(*summary.clock_offset_s, 3) + QStringLiteral(" s")
                        : QStringLiteral("\u2013"));
  lines << QStringLiteral("On-board clock drift: %1")
               .arg(summary.clock_drift_s_per_day
                        ? Signed(*summary.clock_drift_s_per_day, 3) + QStringLiteral(" s/day")
                        : QStringLiteral("\u2013"));
  lines << QStringLiteral("  95% interval: %1")
               .arg(summary.clock_drift_interval
                        ? Signed(summary.clock_drift_interval->lower_s_per_day, 3) +
                              QStringLiteral(" to ") +
                              Signed(summary.clock_drift_interval->upper_s_per_day, 3) +
                              QStringLiteral(" s/day")
                        : QStringLiteral("\u2013"));
  lines << ClockJumpsText(summary.clock_jumps);
  return lines.join(u'\n');
}
