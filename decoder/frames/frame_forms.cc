#include "decoder/frames/frame_forms.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <utility>

#include "decoder/frames/civil_time.h"
#include "decoder/frames/number_text.h"

namespace tavrik {
namespace {

constexpr char kReplacementCharacter[] = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0
// when it does not start with one (RFC 3629: no overlong forms, no
// surrogates, nothing above U+10FFFF).
std::size_t Utf8SequenceLength(std::string_view text) {
  const auto byte = [&text](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  std::uint8_t second_low = 0x80;   // the range of the second byte, which the
  std::uint8_t second_high = 0xBF;  // lead narrows to rule out the bad forms
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) second_low = 0xA0;
    if (lead == 0xED) second_high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) second_low = 0x90;
    if (lead == 0xF4) second_high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length || byte(1) < second_low || byte(1) > second_high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

bool IsPlainJson(char c) {
  const auto byte = static_cast<std::uint8_t>(c);
  return byte >= 0x20 && byte < 0x80 && c != '"' && c != '\\';
}

// Appends what the first character of `text` (not plain) becomes; returns
// the number of bytes it took.
std::size_t AppendJsonSpecial(std::string& out, std::string_view text) {
  static constexpr std::pair<char, std::string_view> kShortEscapes[] = {
      {'"', "\\\""}, {'\\', "\\\\"}, {'\b', "\\b"}, {'\f', "\\f"},
      {'\n', "\\n"}, {'\r', "\\r"},  {'\t', "\\t"}};
  const char c = text.front();
  for (const auto& [character, escape] : kShortEscapes) {
    if (c == character) {
      out += escape;
      return 1;
    }
  }
  if (static_cast<std::uint8_t>(c) < 0x20) {
    static constexpr char kHex[] = "0123456789abcdef";
    const char escape[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0x0F]};
    out.append(escape, sizeof escape);
    return 1;
  }
  const std::size_t length = Utf8SequenceLength(text);
  if (length == 0) {
    out += kReplacementCharacter;
    return 1;
  }
  out.append(text.substr(0, length));
  return length;
}

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  while (!text.empty()) {
    // Plain ASCII, nearly every character there is, is copied a run at a time.
    const auto plain_end = std::find_if_not(text.begin(), text.end(), IsPlainJson);
    const std::size_t plain = static_cast<std::size_t>(plain_end - text.begin());
    out.append(text.substr(0, plain));
    text.remove_prefix(plain);
    if (!text.empty()) text.remove_prefix(AppendJsonSpecial(out, text));
  }
  out += '"';
}

bool NeedsCsvQuotes(std::string_view text) {
  for (const char c : text) {
    if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
  }
  return false;
}

void AppendCsvField(std::string& out, std::string_view text) {
  if (!NeedsCsvQuotes(text)) {
    out += text;
    return;
  }
  out += '"';
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

// Column indices, in kFrameColumns order.
enum Column : std::size_t {
  kFrame = 1,
  kReceptionTime,
  kOnboardTime,
  kOnboardMs,
  kBatteryV,
  kSystemCurrent,
  kSolarCurrent,
  kPaTemperature,
  kClockOffset,
};

}  // namespace

FrameColumnValues::FrameColumnValues(const FrameRecord& record) {
  char* const start = storage_;
  char* out = start;
  const auto value = [&](std::size_t column, auto write) {
    begin_[column] = static_cast<std::size_t>(out - start);
    out = write(out);
    end_[column] = static_cast<std::size_t>(out - start);
    present_[column] = true;
  };
  const auto decimal = [](std::uint64_t number) {
    return [number](char* at) { return std::to_chars(at, at + 20, number).ptr; };
  };
  const auto fixed = [](std::uint64_t raw, int decimals) {
    return [raw, decimals](char* at) { return WriteFixedText(raw, decimals, 0, at); };
  };
  const TelemetryValues& values = record.values;

  value(kFrame, decimal(static_cast<std::uint64_t>(record.number)));
  if (const std::optional<std::uint64_t> received = record.reception.UtcMilliseconds()) {
    value(kReceptionTime, [&](char* at) {
      return WriteIsoUtc(*received / 1000, static_cast<unsigned>(*received % 1000), true, at);
    });
  } else if (record.reception.kind == ReceptionTime::Kind::kText) {
    capture_text_column_ = kReceptionTime;
    value(kReceptionTime, [&](char* at) {
      const std::string text = record.reception.TextUtf8();
      return std::copy(text.begin(), text.end(), at);
    });
  }
  if (const auto& seconds = values[TelemetryField::kOnboardTime]) {
    value(kOnboardTime, [&](char* at) { return WriteIsoUtc(*seconds, 0, false, at); });
  }
  const std::pair<Column, TelemetryField> decimals[] = {
      {kOnboardMs, TelemetryField::kMilliseconds},
      {kSystemCurrent, TelemetryField::kSystemCurrent},
      {kSolarCurrent, TelemetryField::kSolarCurrent}};
  // In column order: the onboard milliseconds, then the battery voltage,
  // then the two currents, then the temperature.
  if (const auto& ms = values[decimals[0].second]) value(kOnboardMs, decimal(*ms));
  if (const auto& mv = values[TelemetryField::kBatteryVoltage]) value(kBatteryV, fixed(*mv, 3));
  for (const auto& [column, field] : std::span(decimals).subspan(1)) {
    if (const auto& number = values[field]) value(column, decimal(*number));
  }
  if (const auto& tenths = values[TelemetryField::kPaTemperature]) {
    value(kPaTemperature, fixed(*tenths, 1));
  }
  if (const std::optional<std::int64_t> offset =
          ClockOffsetMilliseconds(values, record.reception)) {
    value(kClockOffset, [&](char* at) {
      if (*offset < 0) *at++ = '-';
      const std::uint64_t magnitude =
          *offset < 0 ? 0 - static_cast<std::uint64_t>(*offset) : static_cast<std::uint64_t>(*offset);
      return WriteFixedText(magnitude, 3, 0, at);
    });
  }
}

std::optional<std::string_view> FrameColumnValues::operator[](std::size_t column) const {
  if (column >= kFrameColumns.size() || !present_[column]) return std::nullopt;
  return std::string_view(storage_ + begin_[column], end_[column] - begin_[column]);
}

std::string CsvField(std::string_view text) {
  std::string field;
  AppendCsvField(field, text);
  return field;
}

void AppendCsvHeader(std::string& out) {
  for (std::size_t i = 0; i < kFrameColumns.size(); ++i) {
    if (i > 0) out += ',';
    out += kFrameColumns[i].name;
  }
  out += "\r\n";
}

void AppendCsvRow(std::string& out, std::string_view file_field, const FrameRecord& record) {
  const FrameColumnValues values(record);
  // The row is put together here and appended at once.
  char row[FrameColumnValues::kStorageSize + kFrameColumns.size() + 8];
  char* next = row;
  out += file_field;
  for (std::size_t i = 1; i < kFrameColumns.size(); ++i) {
    *next++ = ',';
    const std::optional<std::string_view> value = values[i];
    if (!value) continue;
    if (values.HoldsCaptureText(i) && NeedsCsvQuotes(*value)) {
      out.append(row, static_cast<std::size_t>(next - row));
      next = row;
      AppendCsvField(out, *value);
    } else {
      next = std::copy(value->begin(), value->end(), next);
    }
  }
  *next++ = '\r';
  *next++ = '\n';
  out.append(row, static_cast<std::size_t>(next - row));
}

std::string JsonString(std::string_view text) {
  std::string string;
  AppendJsonString(string, text);
  return string;
}

void AppendJsonLine(std::string& out, std::string_view file_string, const FrameRecord& record) {
  const FrameColumnValues values(record);
  // The line is put together here and appended at once.
  char line[FrameColumnValues::kStorageSize + 4 * kFrameColumns.size() + 256];
  char* next = line;
  const auto put = [&next](std::string_view text) { next = std::copy(text.begin(), text.end(), next); };
  // ,"name": before each value; plain ASCII names need no escaping.
  static const std::array<std::string, kFrameColumns.size()> kKeys = [] {
    std::array<std::string, kFrameColumns.size()> keys;
    for (std::size_t i = 0; i < kFrameColumns.size(); ++i) {
      keys[i] = ",\"" + std::string(kFrameColumns[i].name) + "\":";
    }
    return keys;
  }();
  out += "{\"file\":";
  out += file_string;
  for (std::size_t i = 1; i < kFrameColumns.size(); ++i) {
    put(kKeys[i]);
    const std::optional<std::string_view> value = values[i];
    if (!value) {
      put("null");
    } else if (values.HoldsCaptureText(i)) {
      out.append(line, static_cast<std::size_t>(next - line));
      next = line;
      AppendJsonString(out, *value);
    } else if (kFrameColumns[i].kind == ColumnKind::kText) {
      *next++ = '"';
      put(*value);
      *next++ = '"';
    } else {
      put(*value);
    }
  }
  put("}\n");
  out.append(line, static_cast<std::size_t>(next - line));
}

}  // namespace tavrik
