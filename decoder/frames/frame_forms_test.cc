/*
 * Tests the CSV and JSON Lines forms of frame records. Record builds a FrameRecord straight from a
 * timestamp record's bytes and a frame's bytes, with no pairing, and Values renders each column
 * after "file" through WriteValueText. The value tests fix each column's text, including short
 * frames and unreadable times. The CSV and JSON tests then check headers, quoting, nulls and
 * string escaping.
 */
#include "decoder/frames/frame_forms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture/capture_builder.h"
#include "testing/telemetry_fields.h"

namespace tavrik {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Its reception time is the one the whole-frame tests expect, "2022-04-30T10:54:40.859Z".
const Bytes kNumericRecord = {0x00, 0x00, 0x01, 0x80, 0x7A, 0x1B, 0xC0, 0xDB};  // ...40.859 s

// The text's bytes, with no terminator, as a text timestamp record.
Bytes TextRecord(const std::string& text) { return Bytes(text.begin(), text.end()); }

// An empty `timestamp` gives a frame with no reception time, as when no record stands at the
// frame's position.
FrameRecord Record(std::int32_t number, const Bytes& timestamp, std::span<const std::uint8_t> frame) {
  FrameRecord record;
  record.number = number;
  record.reception = ReadReceptionTime(timestamp);
  record.values = DecodeTelemetry(frame);
  return record;
}

// Frame 7 with every field present, so that each column has a value.
FrameRecord WholeFrame(const Bytes& timestamp) {
  return Record(7, timestamp, capture::TelemetryFrameBytes(testing::Fields(4000)));
}

// The texts of the columns after "file", a missing value as nothing.
std::vector<std::optional<std::string>> Values(const FrameRecord& record) {
  // One entry per column, in kFormColumns order: index 1 is reception_time and index 8 is the
  // clock offset.
  std::vector<std::optional<std::string>> texts;
  for (const FrameValue& column : kFormColumns) {
    char text[kValueTextMaxSize];
    const ValueText value = WriteValueText(record, column, text);
    // A value with no end cannot be read and becomes nullopt, which matches the CSV's empty field
    // and the JSON null.
    texts.push_back(value.end ? std::optional<std::string>(std::string(text, value.end))
                              : std::nullopt);
  }
  return texts;
}

// The offset is on-board time minus reception: 10:40:52.123 minus 10:54:40.859 is -828.736 s.
TEST(FormValuesTest, ReadsEveryValueOfAWholeFrame) {
  EXPECT_EQ(Values(WholeFrame(kNumericRecord)),
            (std::vector<std::optional<std::string>>{
                "7", "2022-04-30T10:54:40.859Z", "2022-04-30T10:40:52Z", "123", "4.000", "300",
                "200", "25.0", "-828.736"}));
}

// A time that cannot be read stays as its text, and then there is no offset. A time that can be
// read gives an offset, e.g. 10:40:52.123 minus 10:40:50.000 is 2.123.
TEST(FormValuesTest, ReceptionTimeKeepsItsMillisecondsOrItsText) {
  const struct {
    Bytes record;
    std::optional<std::string> reception_time;
    std::optional<std::string> offset;
  } cases[] = {
      {kNumericRecord, "2022-04-30T10:54:40.859Z", "-828.736"},
      {TextRecord("2022-04-30 10:40:50.000 UTC"), "2022-04-30T10:40:50.000Z", "2.123"},
      {TextRecord("30/04/2022 11:00:00,000 UTC"), "30/04/2022 11:00:00,000 UTC", std::nullopt},
      // Before 1970 too, and the offset from there.
      {TextRecord("1969-12-31 23:59:59.999 UTC"), "1969-12-31T23:59:59.999Z", "1651315252.124"},
      {TextRecord("1968-02-29 12:00:00.500 UTC"), "1968-02-29T12:00:00.500Z", "1709332851.623"},
      {TextRecord("2022-04-30 11:00:00.000 UTC and more"), "2022-04-30T11:00:00.000Z", "-1147.877"},
      {TextRecord("\xB0"
                  "30/04/2022 11:00:00,000UTC"),  // Windows-1252 becomes UTF-8
       "\u00B0"
       "30/04/2022 11:00:00,000UTC",
       std::nullopt},
      {Bytes(9, 0x00), std::nullopt, std::nullopt},
      {Bytes{}, std::nullopt, std::nullopt},  // no record at the frame's position
  };
  // Only the reception time and the offset depend on the timestamp record, so only those two are
  // checked.
  for (const auto& c : cases) {
    const auto values = Values(WholeFrame(c.record));
    EXPECT_EQ(values[1], c.reception_time) << ::testing::PrintToString(c.record);
    EXPECT_EQ(values[8], c.offset) << ::testing::PrintToString(c.record);
  }
}

// A field the frame ends before cannot be read; one it ends inside is read
// from the bytes there are, as the window reads it.
TEST(FormValuesTest, ShortFramesLoseTheFieldsTheyEndBefore) {
  // Shorthand for a missing value in the rows below.
  const std::optional<std::string> none;
  using Row = std::vector<std::optional<std::string>>;
  // For each cut length, the values that remain. A 6-byte frame keeps only its number, and fields
  // are lost from the end first.
  const struct {
    std::size_t length;
    Row values;
  } cases[] = {
      {6, {"2", none, none, none, none, none, none, none, none}},
      {7, {"2", none, none, "0", none, none, none, none, none}},
      {9, {"2", none, "1970-01-01T00:01:38Z", "123", none, none, none, none, none}},
      {42, {"2", none, "2022-04-30T10:40:52Z", "123", none, none, "200", none, none}},
      {51, {"2", none, "2022-04-30T10:40:52Z", "123", "4.000", "300", "200", "0.0", none}},
  };
  // The same whole frame, cut to each length with std::span::first.
  const Bytes whole = capture::TelemetryFrameBytes(testing::Fields(4000));
  for (const auto& c : cases) {
    EXPECT_EQ(Values(Record(2, {}, std::span(whole).first(c.length))), c.values)
        << c.length << " bytes";
  }
  // Small raw values show each scale: a battery voltage of 5 reads "0.005" and a PA temperature of
  // 7 reads "0.7". The offset stays missing because the record has no timestamp.
  const capture::TelemetryFields small = {.milliseconds = 0, .onboard_time = 0, .solar_current = 0,
                                          .system_current = 0, .battery_voltage = 5,
                                          .pa_temperature = 7};
  EXPECT_EQ(Values(Record(1, {}, capture::TelemetryFrameBytes(small))),
            (Row{"1", none, "1970-01-01T00:00:00Z", "0", "0.005", "0", "0", "0.7", none}));
}

// The header ends in CR LF, like every row.
TEST(CsvFormTest, HeaderNamesTheColumnsAndRowsQuoteWhatNeedsIt) {
  std::string header;
  AppendCsvHeader(header);
  EXPECT_EQ(header,
            "file,frame,reception_time,onboard_time,onboard_ms,battery_v,system_current_ma,"
            "solar_current_ma,pa_temperature_c,onboard_clock_offset_s\r\n");
  // Each value is also a timestamp text that cannot be read, so it lands unchanged in
  // reception_time. Only a comma, a quote, CR or LF makes its field quoted.
  const struct {
    const char* value;
    const char* field;
  } cases[] = {
      {"plain text 11:00:00.000 UTC", "plain text 11:00:00.000 UTC"},
      {"30/04/2022 11:00:00,000 UTC", "\"30/04/2022 11:00:00,000 UTC\""},
      {"say \"hi\" at 11:00:00.00 UTC", "\"say \"\"hi\"\" at 11:00:00.00 UTC\""},
      {"two\nlines at 11:00:00.0 UTC", "\"two\nlines at 11:00:00.0 UTC\""},
      {"carriage\rreturn 1:00:00 UTC", "\"carriage\rreturn 1:00:00 UTC\""},
  };
  for (const auto& c : cases) {
    const std::string text = c.value;
    // The assert keeps every case at exactly kTextTimestampSize bytes and catches a case edited to
    // another length.
    ASSERT_EQ(text.size(), kTextTimestampSize) << c.value;
    std::string row;
    // The file field is made once and is quoted for its comma. The frame has no bytes, so the
    // seven columns after reception_time are empty.
    AppendCsvRow(row, CsvField("a, b.kss"), Record(1, TextRecord(text), Bytes{}));
    EXPECT_EQ(row, std::string("\"a, b.kss\",1,") + c.field + ",,,,,,,\r\n") << c.value;
  }
}

// Both lines go into one buffer, which checks that AppendJsonLine appends rather than replaces.
TEST(JsonFormTest, WritesNumbersTextsAndNulls) {
  std::string line;
  AppendJsonLine(line, JsonString("a.kss"), WholeFrame(kNumericRecord));
  AppendJsonLine(line, JsonString("a.kss"), Record(1, {}, Bytes{}));
  // Numbers are unquoted and keep their fixed digits (4.000, 25.0). A frame with neither bytes nor
  // a timestamp gives null for every column but file and frame.
  EXPECT_EQ(line,
            R"({"file":"a.kss","frame":7,"reception_time":"2022-04-30T10:54:40.859Z",)"
            R"("onboard_time":"2022-04-30T10:40:52Z","onboard_ms":123,"battery_v":4.000,)"
            R"("system_current_ma":300,"solar_current_ma":200,"pa_temperature_c":25.0,)"
            R"("onboard_clock_offset_s":-828.736})"
            "\n"
            R"({"file":"a.kss","frame":1,"reception_time":null,"onboard_time":null,)"
            R"("onboard_ms":null,"battery_v":null,"system_current_ma":null,)"
            R"("solar_current_ma":null,"pa_temperature_c":null,"onboard_clock_offset_s":null})"
            "\n");
}

TEST(JsonFormTest, EscapesTextsAndKeepsThemUtf8) {
  const struct {
    std::string value;
    std::string json;
  } cases[] = {
      {"say \"hi\"\\", R"("say \"hi\"\\")"},
      {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
      {std::string("\x00\x01\x1F\x7F", 4), "\"\\u0000\\u0001\\u001f\x7F\""},
      {"/20\u00B0C \u20AC \U0001F6F0", "\"/20\u00B0C \u20AC \U0001F6F0\""},
      // Bytes that are not UTF-8 (a file name may hold any) become U+FFFD.
      {"a\xFF"
       "b",
       "\"a\uFFFD"
       "b\""},
      {"\xC0\x80", "\"\uFFFD\uFFFD\""},                      // overlong
      {"\xED\xA0\x80", "\"\uFFFD\uFFFD\uFFFD\""},            // surrogate
      {"\xF4\x90\x80\x80", "\"\uFFFD\uFFFD\uFFFD\uFFFD\""},  // above U+10FFFF
      {"\xE2\x82", "\"\uFFFD\uFFFD\""},                      // cut short at the end
      {"\xE2\x82"
       "x",
       "\"\uFFFD\uFFFDx\""},
  };
  // On failure, the input is printed byte by byte.
  for (const auto& c : cases) {
    EXPECT_EQ(JsonString(c.value), c.json) << ::testing::PrintToString(c.value);
  }
}

}  // namespace
}  // namespace tavrik
