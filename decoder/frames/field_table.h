// The field table: everything the program knows of each quantity of a
// telemetry frame, one row per field, and beside it the short list of the
// values derived from the fields and the reception times. Every output of a
// frame is made from these rows: the main window's field slots (and so the
// command line's text form), the CSV and JSON columns, the frames table,
// the plots and the pass summary. A new quantity is a TelemetryField and
// its row; beyond them only the main window names it (its display slot in
// slot_texts.cc, and the label that shows it).
//
// The rows are constant data (literals only), checked when compiled.
#ifndef TAVRIK_DECODER_FRAMES_FIELD_TABLE_H_
#define TAVRIK_DECODER_FRAMES_FIELD_TABLE_H_

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "decoder/frames/number_text.h"
#include "decoder/frames/telemetry_frame.h"

namespace tavrik {

// The fields in the order the window decodes and shows them; each one's
// row in kFieldTable is at its own index.
enum class TelemetryField : std::uint8_t {
  kOnboardTime,
  kMilliseconds,
  kBatteryVoltage,
  kSystemCurrent,
  kSolarCurrent,
  kPaTemperature,
};

// How the main window's slot writes a field's raw value.
enum class SlotNumber : std::uint8_t {
  kDateTime,  // Unix seconds as the date-time text, in the user's format
  kDecimal,   // its decimal digits
  kFixed,     // with the field's decimals, padded with spaces to `width`
};

// The text of a field's slot: the caption, the number, then `after` (the
// unit, with whatever spaces the window has around it).
struct SlotText {
  std::string_view caption;
  SlotNumber number = SlotNumber::kDecimal;
  std::size_t width = 0;  // kFixed
  std::string_view after = {};
};

// How a value is written in the CSV and JSON forms, the frames table and the
// plots' readout.
enum class ValueForm : std::uint8_t {
  // A time since 1970-01-01 in units of 10^-decimals s, as ISO 8601 UTC;
  // decimals is 0, or 3 for one with milliseconds. A JSON string.
  kUtcTime,
  // The value in its unit, written exactly with its decimals ("." whatever
  // the locale, "-" before a negative one). A JSON number.
  kNumber,
};

// Where a value is shown besides the main window; each is empty where it
// is not.
struct ShownAs {
  std::string_view column = {};   // the name of its CSV and JSON column
  std::string_view heading = {};  // the heading of its column in the frames table
  // The words before it in the plots' readout, which shows every column of
  // the frames table (and a number's unit after it).
  std::string_view readout = {};
  // The label of the plot pane it is drawn in; a plotted value is also
  // summed up in the pass summary, on a line named `summary`.
  std::string_view pane = {};
  std::string_view graph = {};  // its name in the legend of a pane of several graphs
  std::string_view summary = {};
};

struct FieldRow {
  TelemetryField field;
  FieldLocation bytes;  // the raw value, unsigned big-endian
  double scale;         // raw value x scale = the value in `unit`
  std::string_view unit;
  // The decimals of the value in its unit. Its texts are written exactly
  // from the raw value, so the scale is 10^-decimals.
  int decimals;
  SlotText slot;
  ValueForm form;
  ShownAs shown = {};
};

inline constexpr FieldRow kFieldTable[] = {
    {.field = TelemetryField::kOnboardTime,
     .bytes = {8, 4},
     .scale = 1,
     .unit = "s",
     .decimals = 0,
     .slot = {.caption = " On-board unix time : ", .number = SlotNumber::kDateTime},
     .form = ValueForm::kUtcTime,
     .shown = {.column = "onboard_time"}},
    {.field = TelemetryField::kMilliseconds,
     .bytes = {6, 2},
     .scale = 1,
     .unit = "ms",
     .decimals = 0,
     .slot = {.caption = "+", .number = SlotNumber::kDecimal, .after = " ms"},
     .form = ValueForm::kNumber,
     .shown = {.column = "onboard_ms"}},
    {.field = TelemetryField::kBatteryVoltage,
     .bytes = {44, 2},
     .scale = 0.001,
     .unit = "V",
     .decimals = 3,
     .slot = {.caption = " Battery voltage:  ",
              .number = SlotNumber::kFixed,
              .width = 6,
              .after = " V"},
     .form = ValueForm::kNumber,
     .shown = {.column = "battery_v",
               .heading = "Battery V",
               .pane = "Battery (V)",
               .summary = "Battery (V)"}},
    {.field = TelemetryField::kSystemCurrent,
     .bytes = {42, 2},
     .scale = 1,
     .unit = "mA",
     .decimals = 0,
     .slot = {.caption = " Total system current:  ",
              .number = SlotNumber::kDecimal,
              .after = " mA"},
     .form = ValueForm::kNumber,
     .shown = {.column = "system_current_ma",
               .heading = "System mA",
               .readout = "system",
               .pane = "Current (mA)",
               .graph = "System",
               .summary = "System (mA)"}},
    {.field = TelemetryField::kSolarCurrent,
     .bytes = {40, 2},
     .scale = 1,
     .unit = "mA",
     .decimals = 0,
     .slot = {.caption = " Total solar panel current: ",
              .number = SlotNumber::kFixed,
              .width = 4,
              .after = " mA"},
     .form = ValueForm::kNumber,
     .shown = {.column = "solar_current_ma",
               .heading = "Solar mA",
               .readout = "solar",
               .pane = "Current (mA)",
               .graph = "Solar",
               .summary = "Solar (mA)"}},
    {.field = TelemetryField::kPaTemperature,
     .bytes = {50, 2},
     .scale = 0.1,
     .unit = "\u00B0C",
     .decimals = 1,
     .slot = {.caption = " PA temperature:  ",
              .number = SlotNumber::kFixed,
              .width = 3,
              .after = " \u00B0C  "},
     .form = ValueForm::kNumber,
     .shown = {.column = "pa_temperature_c",
               .heading = "PA \u00B0C",
               .readout = "PA",
               .pane = "PA (\u00B0C)",
               .summary = "PA (\u00B0C)"}},
};
inline constexpr std::size_t kTelemetryFieldCount = std::size(kFieldTable);

constexpr const FieldRow& RowOf(TelemetryField field) {
  return kFieldTable[static_cast<std::size_t>(field)];
}

// The values derived from the fields and the reception times, each an
// integer count of 10^-decimals of its unit worked out by its own code
// (frame_values.h). A reception time is shown as its record's own text
// where that is not a UTC time.
enum class DerivedValue : std::uint8_t {
  kFrameNumber,         // from 1, in capture order
  kReceptionTime,       // the frame's own, as the main window shows it, in ms
  kOnboardMoment,       // the on-board time with its milliseconds, in ms
  kClockOffset,         // the on-board moment minus the frame's own reception time, in ms
};

struct DerivedRow {
  DerivedValue value;
  bool after_fields = false;  // its outputs put it after the fields, or else before them
  std::string_view unit = {};
  int decimals = 0;
  ValueForm form = ValueForm::kNumber;
  ShownAs shown = {};
};

inline constexpr DerivedRow kDerivedTable[] = {
    {.value = DerivedValue::kFrameNumber,
     .form = ValueForm::kNumber,
     .shown = {.column = "frame", .heading = "Frame", .readout = "Frame"}},
    {.value = DerivedValue::kReceptionTime,
     .unit = "s",
     .decimals = 3,
     .form = ValueForm::kUtcTime,
     .shown = {.column = "reception_time", .heading = "Reception (UTC)", .readout = "received"}},
    {.value = DerivedValue::kOnboardMoment,
     .unit = "s",
     .decimals = 3,
     .form = ValueForm::kUtcTime,
     .shown = {.heading = "On board (UTC)", .readout = "on board"}},
    {.value = DerivedValue::kClockOffset,
     .after_fields = true,
     .unit = "s",
     .decimals = 3,
     .form = ValueForm::kNumber,
     .shown = {.column = "onboard_clock_offset_s",
               .heading = "Clock offset s",
               .readout = "clock offset",
               .pane = "Clock offset (s)",
               .summary = "Clock offset (s)"}},
};

namespace field_table_checks {

constexpr double PowerOfTen(int exponent) {
  double power = 1;
  for (int i = 0; i < exponent; ++i) power *= 10;
  return power;
}

// The number forms write 0 to 3 decimals; UTC times whole seconds or milliseconds.
constexpr bool DecimalsFit(ValueForm form, int decimals) {
  return form == ValueForm::kUtcTime ? decimals == 0 || decimals == 3
                                     : decimals >= 0 && decimals <= 3;
}

constexpr bool PlacesFit(const ShownAs& shown) {
  return shown.pane.empty() == shown.summary.empty() &&
         (shown.graph.empty() || !shown.pane.empty()) &&
         (shown.readout.empty() || !shown.heading.empty());
}

constexpr bool FieldRowsFit() {
  for (std::size_t i = 0; i < kTelemetryFieldCount; ++i) {
    const FieldRow& row = kFieldTable[i];
    if (static_cast<std::size_t>(row.field) != i) return false;
    // Up to 7 bytes, so that a raw value is a non-negative std::int64_t too.
    if (row.bytes.width < 1 || row.bytes.width > 7) return false;
    if (row.bytes.first_byte + row.bytes.width > kFullTelemetryFrameSize) return false;
    if (!DecimalsFit(row.form, row.decimals) || !PlacesFit(row.shown)) return false;
    if (row.scale != 1 / PowerOfTen(row.decimals)) return false;
    if (row.slot.number == SlotNumber::kFixed && row.slot.width > kFixedTextMaxSize) return false;
  }
  return true;
}

constexpr bool DerivedRowsFit() {
  for (std::size_t i = 0; i < std::size(kDerivedTable); ++i) {
    const DerivedRow& row = kDerivedTable[i];
    if (static_cast<std::size_t>(row.value) != i) return false;
    if (!DecimalsFit(row.form, row.decimals) || !PlacesFit(row.shown)) return false;
  }
  return true;
}

}  // namespace field_table_checks

static_assert(field_table_checks::FieldRowsFit(),
              "each field row at its TelemetryField, inside the frame, with its scale "
              "10^-decimals and decimals its form can write");
static_assert(field_table_checks::DerivedRowsFit(),
              "each derived row at its DerivedValue, with decimals its form can write");

}  // namespace tavrik

#endif  // TAVRIK_DECODER_FRAMES_FIELD_TABLE_H_
