// The values of a frame that the outputs show, in the one order they all
// show them (kFrameValues): the derived values that come before the
// fields, the fields in the field table's order, then the derived values
// after them. Each output takes those it has a place for
// (FrameValuesWith): the CSV and JSON forms those with a column, the
// frames table those with a heading, the plots and the pass summary those
// with a pane. A value is read from a frame record as an integer
// (RawValue), as a number in its unit (NumberValue) or as its text
// (WriteValueText), with no text made in between: a capture has millions
// of frames.
#ifndef TAVRIK_DECODER_FRAMES_FRAME_VALUES_H_
#define TAVRIK_DECODER_FRAMES_FRAME_VALUES_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "decoder/capture/record_kinds.h"
#include "decoder/frames/field_table.h"
#include "decoder/frames/frame_record.h"

namespace tavrik {

struct FrameValue {
  std::optional<TelemetryField> field;  // nothing: `derived`
  DerivedValue derived = {};
  std::string_view unit;
  int decimals = 0;
  ValueForm form = ValueForm::kNumber;
  ShownAs shown;
};

inline constexpr std::array<FrameValue, std::size(kDerivedTable) + kTelemetryFieldCount>
    kFrameValues = [] {
      std::array<FrameValue, std::size(kDerivedTable) + kTelemetryFieldCount> values{};
      std::size_t next = 0;
      const auto add_derived = [&](bool after_fields) {
        for (const DerivedRow& row : kDerivedTable) {
          if (row.after_fields != after_fields) continue;
          values[next++] = {std::nullopt, row.value, row.unit, row.decimals, row.form, row.shown};
        }
      };
      add_derived(false);
      for (const FieldRow& row : kFieldTable) {
        values[next++] = {row.field, {}, row.unit, row.decimals, row.form, row.shown};
      }
      add_derived(true);
      return values;
    }();

// The values that have a place `kPlace` (&ShownAs::column, ...), in their
// order.
template <std::string_view ShownAs::*kPlace>
consteval auto FrameValuesWith() {
  constexpr std::size_t count = [] {
    std::size_t n = 0;
    for (const FrameValue& value : kFrameValues) n += (value.shown.*kPlace).empty() ? 0 : 1;
    return n;
  }();
  std::array<FrameValue, count> values{};
  std::size_t next = 0;
  for (const FrameValue& value : kFrameValues) {
    if (!(value.shown.*kPlace).empty()) values[next++] = value;
  }
  return values;
}

// Where `field` or `derived` is among `values`; does not compile when it is
// not there.
template <std::size_t N>
consteval std::size_t IndexOf(const std::array<FrameValue, N>& values, TelemetryField field) {
  for (std::size_t i = 0; i < N; ++i) {
    if (values[i].field == field) return i;
  }
  throw "the field has no place there";
}
template <std::size_t N>
consteval std::size_t IndexOf(const std::array<FrameValue, N>& values, DerivedValue derived) {
  for (std::size_t i = 0; i < N; ++i) {
    if (!values[i].field && values[i].derived == derived) return i;
  }
  throw "the derived value has no place there";
}

// The value as an integer count of 10^-decimals of its unit: a field's raw
// value, or the derived value; nothing when it cannot be read (a field the
// frame ends before, a reception time that is not a UTC time).
[[gnu::always_inline]] inline std::optional<std::int64_t> RawValue(const FrameRecord& record,
                                                                   const FrameValue& value);

// The value as a number in its unit: a field's raw value times its scale,
// a derived one's divided by 10^decimals.
[[gnu::always_inline]] inline std::optional<double> NumberValue(const FrameRecord& record,
                                                                const FrameValue& value);

// The longest text WriteValueText writes: a text timestamp record's
// characters, each up to 3 bytes of UTF-8.
inline constexpr std::size_t kValueTextMaxSize = 3 * kTextTimestampSize;

struct ValueText {
  char* end = nullptr;  // null: the value cannot be read
  // The text is a text timestamp record's own, which may need quoting or
  // escaping; every other text is plain ASCII without commas or quotes.
  bool from_capture = false;
};

// Writes the text of `value` for `record` at `out`, which has room for
// kValueTextMaxSize characters, as its form has it; a reception time that
// is not a UTC time is its record's text as UTF-8.
[[gnu::always_inline]] inline ValueText WriteValueText(const FrameRecord& record,
                                                       const FrameValue& value, char* out);

// The three are inlined wherever they are called, so that, given a value of
// a constant table, the forms' code for each column comes down to that
// column's own steps whatever the optimisation level.

namespace frame_value_steps {

std::optional<std::int64_t> ReceptionMilliseconds(const ReceptionTime& reception);
// A text record's time with `decimals` (as WriteUtcTime), or its text where
// it is not a UTC time.
ValueText WriteReceptionText(const ReceptionTime& reception, int decimals, char* out);
char* WriteNumber(std::int64_t raw, int decimals, char* out);
char* WriteUtcTime(std::int64_t time, int decimals, char* out);

}  // namespace frame_value_steps

std::optional<std::int64_t> RawValue(const FrameRecord& record, const FrameValue& value) {
  if (value.field) {
    // Fields are at most 7 bytes wide, well inside std::int64_t.
    if (const std::optional<std::uint64_t>& raw = record.values[*value.field]) {
      return static_cast<std::int64_t>(*raw);
    }
    return std::nullopt;
  }
  switch (value.derived) {
    case DerivedValue::kFrameNumber:
      return record.number;
    case DerivedValue::kReceptionTime:
      return frame_value_steps::ReceptionMilliseconds(record.reception);
    case DerivedValue::kOnboardMoment:
      return OnboardMilliseconds(record.values);
    case DerivedValue::kClockOffset:
      break;
  }
  return ClockOffsetMilliseconds(record.values, record.reception);
}

ValueText WriteValueText(const FrameRecord& record, const FrameValue& value, char* out) {
  if (!value.field && value.derived == DerivedValue::kReceptionTime &&
      record.reception.kind == ReceptionTime::Kind::kText) {
    return frame_value_steps::WriteReceptionText(record.reception, value.decimals, out);
  }
  const std::optional<std::int64_t> raw = RawValue(record, value);
  if (!raw) return {};
  if (value.form == ValueForm::kNumber) {
    return {frame_value_steps::WriteNumber(*raw, value.decimals, out)};
  }
  return {frame_value_steps::WriteUtcTime(*raw, value.decimals, out)};
}

std::optional<double> NumberValue(const FrameRecord& record, const FrameValue& value) {
  static constexpr double kPowersOfTen[] = {1, 10, 100, 1000};
  const std::optional<std::int64_t> raw = RawValue(record, value);
  if (!raw) return std::nullopt;
  if (value.field) return static_cast<double>(*raw) * RowOf(*value.field).scale;
  return static_cast<double>(*raw) / kPowersOfTen[value.decimals];
}

}  // namespace tavrik

#endif  // TAVRIK_DECODER_FRAMES_FRAME_VALUES_H_
