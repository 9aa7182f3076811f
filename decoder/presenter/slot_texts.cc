#include "decoder/presenter/slot_texts.h"

#include <charconv>
#include <string_view>

#include "decoder/decoder_error.h"
#include "decoder/frames/number_text.h"

namespace tavrik {
namespace {

void AppendDecimal(std::string& out, std::uint64_t value) {
  char digits[20];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// Makes `text` the caption, the formatted value and the unit, reusing its
// storage.
template <typename Format>
void SetText(std::string& text, std::string_view caption, std::uint64_t value, Format format,
             std::string_view unit) {
  text.clear();
  text.append(caption.data(), caption.size());
  format(text, value);
  text += unit;
}

}  // namespace

TextSlot& FieldSlot(DisplaySlots& slots, TelemetryField field) {
  switch (field) {
    case TelemetryField::kOnboardTime: return slots.OnboardTimeText;
    case TelemetryField::kMilliseconds: return slots.MillisecondsText;
    case TelemetryField::kBatteryVoltage: return slots.BatteryText;
    case TelemetryField::kSystemCurrent: return slots.SystemCurrentText;
    case TelemetryField::kSolarCurrent: return slots.SolarCurrentText;
    case TelemetryField::kPaTemperature: break;
  }
  return slots.PaTemperatureText;
}

const TextSlot& FieldSlot(const DisplaySlots& slots, TelemetryField field) {
  return FieldSlot(const_cast<DisplaySlots&>(slots), field);
}

std::size_t FieldsShown(const TelemetryValues& values) {
  std::size_t shown = 0;
  while (shown < kTelemetryFieldCount && values.raw[shown]) ++shown;
  return shown;
}

void SetFieldSlots(const TelemetryValues& values, const DateTimeFormat& format, DisplaySlots& slots) {
  const auto fixed = [](int decimals, std::size_t width) {
    return [decimals, width](std::string& out, std::uint64_t raw) {
      AppendFixedText(out, raw, decimals, width);
    };
  };
  const auto date_time = [&format](std::string& out, std::uint64_t seconds) {
    AppendDateTimeText(out, seconds, format);
  };
  for (std::size_t i = 0; i < kTelemetryFieldCount; ++i) {
    const auto field = static_cast<TelemetryField>(i);
    if (!values.raw[i]) throw DecoderError(InvalidIntegerMessage("$"));
    std::string& text = FieldSlot(slots, field).text;
    const std::uint64_t value = *values.raw[i];
    switch (field) {
      case TelemetryField::kOnboardTime:
        SetText(text, " On-board unix time : ", value, date_time, "");
        break;
      case TelemetryField::kMilliseconds:
        SetText(text, "+", value, AppendDecimal, " ms");
        break;
      case TelemetryField::kBatteryVoltage:
        SetText(text, " Battery voltage:  ", value, fixed(3, 6), " V");
        break;
      case TelemetryField::kSystemCurrent:
        SetText(text, " Total system current:  ", value, AppendDecimal, " mA");
        break;
      case TelemetryField::kSolarCurrent:
        SetText(text, " Total solar panel current: ", value, fixed(0, 4), " mA");
        break;
      case TelemetryField::kPaTemperature:
        SetText(text, " PA temperature:  ", value, fixed(1, 3), " \u00B0C  ");
        break;
    }
  }
}

bool SetRxDateText(const ReceptionTime& time, const DateTimeFormat& format, std::string& text) {
  switch (time.kind) {
    case ReceptionTime::Kind::kNumeric:
      text.assign(" RX date: ");
      AppendDateTimeText(text, time.milliseconds / 1000, format);
      text += " UTC";
      return true;
    case ReceptionTime::Kind::kText:
      text.assign(" RX date: ");
      text += time.TextUtf8();
      return true;
    case ReceptionTime::Kind::kNone:
      break;
  }
  return false;
}

std::optional<std::string> RxDateText(const ReceptionTime& time, const DateTimeFormat& format) {
  std::string text;
  if (!SetRxDateText(time, format, text)) return std::nullopt;
  return text;
}

}  // namespace tavrik
