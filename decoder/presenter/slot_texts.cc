/*
 * Formats a frame's decoded telemetry values and its reception time into the window's slot texts.
 * kFieldSlots maps each field index to its DisplaySlots member, so FieldSlot and SetFieldSlots
 * reach the slots in the field table's order. SetSlotText builds each field text from its table
 * row's caption, number kind and trailing text. Texts are assigned in place, so slot strings keep
 * their storage.
 */
#include "decoder/presenter/slot_texts.h"

#include <charconv>
#include <iterator>

#include "decoder/decoder_error.h"
#include "decoder/frames/number_text.h"

namespace tavrik {
namespace {

void AppendDecimal(std::string& out, std::uint64_t value) {
  char digits[20];
  // Twenty characters fit the largest 64-bit value, so to_chars always succeeds; only the digits
  // up to its returned pointer are appended.
  out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// The slot that shows each field, in the field table's order.
constexpr TextSlot DisplaySlots::*kFieldSlots[] = {
    &DisplaySlots::OnboardTimeText,  &DisplaySlots::MillisecondsText,
    &DisplaySlots::BatteryText,      &DisplaySlots::SystemCurrentText,
    &DisplaySlots::SolarCurrentText, &DisplaySlots::PaTemperatureText,
};
// Keeps the slot table and field count in step, so indexing by any field stays in range.
static_assert(std::size(kFieldSlots) == kTelemetryFieldCount);

// Makes `text` the slot text of `row` for `raw`, reusing its storage.
void SetSlotText(std::string& text, const FieldRow& row, std::uint64_t raw,
                 const DateTimeFormat& format) {
  // Assigning rather than appending drops the previous frame's text while keeping the buffer.
  text.assign(row.slot.caption);
  switch (row.slot.number) {
    case SlotNumber::kDateTime:
      AppendDateTimeText(text, raw, format);
      break;
    case SlotNumber::kDecimal:
      AppendDecimal(text, raw);
      break;
    case SlotNumber::kFixed:
      AppendFixedText(text, raw, row.decimals, row.slot.width);
      break;
  }
  text += row.slot.after;
}

}  // namespace

TextSlot& FieldSlot(DisplaySlots& slots, TelemetryField field) {
  return slots.*kFieldSlots[static_cast<std::size_t>(field)];
}

const TextSlot& FieldSlot(const DisplaySlots& slots, TelemetryField field) {
  return slots.*kFieldSlots[static_cast<std::size_t>(field)];
}

void SetFieldSlots(const TelemetryValues& values, const DateTimeFormat& format,
                   DisplaySlots& slots) {
  for (std::size_t i = 0; i < kTelemetryFieldCount; ++i) {
    // Fields are set in order until the first missing one. If only the PA temperature is missing,
    // the five earlier slots show this frame and only the PA temperature slot is cleared before
    // the throw.
    if (!values.raw[i]) {
      for (std::size_t after = i; after < kTelemetryFieldCount; ++after) {
        (slots.*kFieldSlots[after]).text.clear();
      }
      throw DecoderError(InvalidIntegerMessage("$"));
    }
    SetSlotText((slots.*kFieldSlots[i]).text, kFieldTable[i], *values.raw[i], format);
  }
}

void SetRxDateText(const ReceptionTime& time, const DateTimeFormat& format, std::string& text) {
  switch (time.kind) {
    case ReceptionTime::Kind::kNumeric:
      text.assign(" RX date: ");
      // Milliseconds become whole seconds: 1651315481667 ms formats second 1651315481.
      AppendDateTimeText(text, time.milliseconds / 1000, format);
      text += " UTC";
      return;
    case ReceptionTime::Kind::kText:
      text.assign(" RX date: ");
      text += time.TextUtf8();
      return;
    case ReceptionTime::Kind::kNone:
      break;
  }
  // kNone, and any kind the switch does not return for, leaves the text empty.
  text.clear();
}

std::string RxDateText(const ReceptionTime& time, const DateTimeFormat& format) {
  std::string text;
  SetRxDateText(time, format, text);
  return text;
}

}  // namespace tavrik
