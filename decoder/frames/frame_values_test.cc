/*
 * Tests that frame values are read from a frame record as the outputs need them. It checks the
 * derived values' texts for each kind of reception time, and a field and the clock offset as
 * numbers in their units. It also checks a frame cut short before a field, whose value cannot be
 * read.
 */
#include "decoder/frames/frame_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "capture/capture_builder.h"
#include "testing/telemetry_fields.h"

namespace tavrik {
namespace {

using Bytes = std::vector<std::uint8_t>;

const Bytes kNumericRecord = {0x00, 0x00, 0x01, 0x80, 0x7A, 0x1B, 0xC0, 0xDB};  // ...40.859 s
// ReadReceptionTime keeps this text as text rather than a UTC time: the "own text" case expects it
// back unchanged and flagged from_capture.
const std::string kNotUtc = "30/04/2022 11:00:00,000 UTC";

// Frame 2, its fields those of testing::Fields(4000), received at
// `reception`.
FrameRecord Record(const Bytes& reception) {
  FrameRecord record;
  record.number = 2;
  // An empty byte vector gives a record with no UTC reception time, which the "own none" and
  // "offset without own reception" cases rely on.
  record.reception = ReadReceptionTime(reception);
  record.values = DecodeTelemetry(capture::TelemetryFrameBytes(testing::Fields(4000)));
  return record;
}

const FrameValue& Derived(DerivedValue derived) {
  // The find_if result is dereferenced unchecked, so every DerivedValue asked for must have an
  // entry in kFrameValues.
  return *std::find_if(
      kFrameValues.begin(), kFrameValues.end(),
      [derived](const FrameValue& value) { return !value.field && value.derived == derived; });
}

// Compares the written text together with its from_capture flag, so a case fails if either
// differs; no text stands for a value that cannot be read.
struct Text {
  std::optional<std::string> text;
  bool from_capture = false;
  bool operator==(const Text&) const = default;
};

// gtest finds PrintTo by argument-dependent lookup and uses it to show a failing Text, either
// quoted or as "none".
void PrintTo(const Text& text, std::ostream* out) {
  *out << (text.text ? "\"" + *text.text + "\"" : std::string("none"))
       << (text.from_capture ? " from the capture" : "");
}

Text TextOf(const FrameRecord& record, const FrameValue& value) {
  // kValueTextMaxSize is the room WriteValueText requires. A null end comes back as an empty Text.
  char text[kValueTextMaxSize];
  const ValueText written = WriteValueText(record, value, text);
  if (written.end == nullptr) return {};
  return {std::string(text, written.end), written.from_capture};
}

TEST(FrameValuesTest, DerivedValuesAreWorkedOutFromTheRecord) {
  const Bytes not_utc(kNotUtc.begin(), kNotUtc.end());
  const struct {
    const char* story;
    FrameRecord record;
    DerivedValue value;
    Text text;
  } cases[] = {
      {"frame", Record({}), DerivedValue::kFrameNumber, {"2"}},
      {"own numeric",
       Record(kNumericRecord),
       DerivedValue::kReceptionTime,
       {"2022-04-30T10:54:40.859Z"}},
      {"own none", Record({}), DerivedValue::kReceptionTime, {}},
      {"own text", Record(not_utc), DerivedValue::kReceptionTime, {kNotUtc, true}},
      {"on board", Record({}), DerivedValue::kOnboardMoment, {"2022-04-30T10:40:52.123Z"}},
      {"offset behind", Record(kNumericRecord), DerivedValue::kClockOffset, {"-828.736"}},
      {"offset without own reception", Record({}), DerivedValue::kClockOffset, {}},
  };
  for (const auto& c : cases) {
    // Each case takes its value by kind from kFrameValues, so the decimals and form are those the
    // table gives it.
    EXPECT_EQ(TextOf(c.record, Derived(c.value)), c.text) << c.story;
  }
}

TEST(FrameValuesTest, NumbersAreInTheirUnits) {
  const FrameRecord record = Record(kNumericRecord);
  const FrameValue& battery = kFrameValues[IndexOf(kFrameValues, TelemetryField::kBatteryVoltage)];
  const FrameValue& pa = kFrameValues[IndexOf(kFrameValues, TelemetryField::kPaTemperature)];
  EXPECT_DOUBLE_EQ(NumberValue(record, battery).value(), 4.0);
  EXPECT_DOUBLE_EQ(NumberValue(record, pa).value(), 25.0);
  // The clock offset's raw -828736 is divided by 10^3, giving -828.736, while fields are
  // multiplied by their row's scale instead.
  EXPECT_DOUBLE_EQ(NumberValue(record, Derived(DerivedValue::kClockOffset)).value(), -828.736);
  EXPECT_EQ(RawValue(record, Derived(DerivedValue::kClockOffset)), -828'736);

  // A frame that ends before the battery voltage.
  FrameRecord cut = record;
  const Bytes whole = capture::TelemetryFrameBytes(testing::Fields(4000));
  // Decoding only the first 44 bytes leaves the battery voltage unread, so both functions give
  // nothing instead of a number.
  cut.values = DecodeTelemetry(std::span(whole).first(44));
  EXPECT_FALSE(NumberValue(cut, battery));
  EXPECT_FALSE(RawValue(cut, battery));
}

}  // namespace
}  // namespace tavrik
