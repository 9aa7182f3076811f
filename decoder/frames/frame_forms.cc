#include "decoder/frames/frame_forms.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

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

// The longest ,"name": of a JSON line.
constexpr std::size_t kLongestJsonKey = [] {
  std::size_t longest = 0;
  for (const FrameValue& column : kFormColumns) {
    longest = std::max(longest, column.shown.column.size());
  }
  return longest + 4;
}();

// Calls `act` with each of kFormColumns in turn, each a constant of its
// own type, so that the steps of each column's value are chosen when
// compiled.
template <typename Act>
void ForEachFormColumn(Act&& act) {
  [&act]<std::size_t... kColumn>(std::index_sequence<kColumn...>) {
    (act(std::integral_constant<std::size_t, kColumn>()), ...);
  }(std::make_index_sequence<kFormColumns.size()>());
}

}  // namespace

std::string CsvField(std::string_view text) {
  std::string field;
  AppendCsvField(field, text);
  return field;
}

void AppendCsvHeader(std::string& out) {
  out += kFileColumn;
  for (const FrameValue& column : kFormColumns) {
    out += ',';
    out += column.shown.column;
  }
  out += "\r\n";
}

void AppendCsvRow(std::string& out, std::string_view file_field, const FrameRecord& record) {
  // The row is put together here, each value written in place, and
  // appended at once.
  char row[kFormColumns.size() * (1 + kValueTextMaxSize) + 2];
  char* next = row;
  out += file_field;
  const auto append_value = [&](auto column_index) {
    static constexpr const FrameValue& column = kFormColumns[column_index];
    *next++ = ',';
    const ValueText value = WriteValueText(record, column, next);
    if (value.end == nullptr) return;
    const std::string_view text(next, static_cast<std::size_t>(value.end - next));
    if (value.from_capture && NeedsCsvQuotes(text)) {
      out.append(row, static_cast<std::size_t>(next - row));
      AppendCsvField(out, text);
      next = row;
    } else {
      next = value.end;
    }
  };
  ForEachFormColumn(append_value);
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
  // The line is put together here, each value written in place, and
  // appended at once.
  char line[kFormColumns.size() * (kLongestJsonKey + 2 + kValueTextMaxSize) + 2];
  char* next = line;
  const auto put = [&next](std::string_view text) { next = std::copy(text.begin(), text.end(), next); };
  out += "{\"";
  out += kFileColumn;
  out += "\":";
  out += file_string;
  const auto append_value = [&](auto column_index) {
    static constexpr const FrameValue& column = kFormColumns[column_index];
    // Plain ASCII names need no escaping.
    *next++ = ',';
    *next++ = '"';
    put(column.shown.column);
    *next++ = '"';
    *next++ = ':';
    const bool quoted = column.form == ValueForm::kUtcTime;
    char* const start = next + (quoted ? 1 : 0);
    const ValueText value = WriteValueText(record, column, start);
    if (value.end == nullptr) {
      put("null");
    } else if (value.from_capture) {
      out.append(line, static_cast<std::size_t>(next - line));
      AppendJsonString(out, std::string_view(start, static_cast<std::size_t>(value.end - start)));
      next = line;
    } else if (quoted) {
      *next = '"';
      next = value.end;
      *next++ = '"';
    } else {
      next = value.end;
    }
  };
  ForEachFormColumn(append_value);
  put("}\n");
  out.append(line, static_cast<std::size_t>(next - line));
}

}  // namespace tavrik
