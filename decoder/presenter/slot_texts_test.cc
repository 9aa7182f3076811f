#include "decoder/presenter/slot_texts.h"

#include <gtest/gtest.h>

#include <vector>

#include "decoder/decoder_error.h"

namespace tavrik {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The 52-byte frame whose fields are easy to read off.
Bytes SampleFrame() {
  Bytes frame(52, 0x00);
  const std::pair<std::size_t, Bytes> fields[] = {
      {4, {0x16, 0x2A}},  {6, {0x00, 0x7B}},  {8, {0x62, 0x6D, 0x12, 0x34}},
      {40, {0x00, 0xC8}}, {42, {0x01, 0x2C}}, {44, {0x0F, 0xA0}},
      {50, {0x00, 0xFA}}};
  for (const auto& [offset, bytes] : fields)
    std::copy(bytes.begin(), bytes.end(), frame.begin() + offset);
  return frame;
}

std::vector<std::string> FieldTexts(const DisplaySlots& slots) {
  return {slots.OnboardTimeText.text,   slots.MillisecondsText.text, slots.BatteryText.text,
          slots.SystemCurrentText.text, slots.SolarCurrentText.text, slots.PaTemperatureText.text};
}

TEST(TelemetryDecoderTest, DecodesEveryField) {
  DisplaySlots slots;
  SetFieldSlots(DecodeTelemetry(SampleFrame()), DateTimeFormat::Iso8601(), slots);
  EXPECT_EQ(FieldTexts(slots), (std::vector<std::string>{
                                   " On-board unix time : 2022-04-30 10:40:52",
                                   "+123 ms",
                                   " Battery voltage:   4.000 V",
                                   " Total system current:  300 mA",
                                   " Total solar panel current:  200 mA",
                                   " PA temperature:  25.0 \u00B0C  ",
                               }));
}

TEST(TelemetryDecoderTest, ReadsTheLargestValuesUnsigned) {
  Bytes frame(52, 0xFF);
  DisplaySlots slots;
  SetFieldSlots(DecodeTelemetry(frame), DateTimeFormat::Iso8601(), slots);
  EXPECT_EQ(FieldTexts(slots), (std::vector<std::string>{
                                   " On-board unix time : 2106-02-07 06:28:15",
                                   "+65535 ms",
                                   " Battery voltage:  65.535 V",
                                   " Total system current:  65535 mA",
                                   " Total solar panel current: 65535 mA",
                                   " PA temperature:  6553.5 \u00B0C  ",
                               }));
}

// The slots from the missing field on are emptied, whatever they held
// (here the texts they have before anything sets them): no text of another
// frame is shown beside this one's.
TEST(TelemetryDecoderTest, ShortFrameEmptiesTheSlotsFromTheMissingFieldOn) {
  const struct {
    std::size_t length;
    std::vector<std::string> texts;
  } cases[] = {
      {46,
       {" On-board unix time : 2022-04-30 10:40:52", "+123 ms", " Battery voltage:   4.000 V",
        " Total system current:  300 mA", " Total solar panel current:  200 mA", ""}},
      // The currents have a byte inside the frame, but the window stops at
      // the battery voltage, which has none.
      {43, {" On-board unix time : 2022-04-30 10:40:52", "+123 ms", "", "", "", ""}},
      // Bytes 8 and 9 alone hold the on-board time: 0x626D seconds.
      {10, {" On-board unix time : 1970-01-01 06:59:57", "+123 ms", "", "", "", ""}},
      {0, {"", "", "", "", "", ""}},
  };
  for (const auto& c : cases) {
    Bytes frame = SampleFrame();
    frame.resize(c.length);
    const TelemetryValues values = DecodeTelemetry(frame);
    EXPECT_FALSE(values.Complete());
    DisplaySlots slots;
    try {
      SetFieldSlots(DecodeTelemetry(frame), DateTimeFormat::Iso8601(), slots);
      ADD_FAILURE() << "a frame of " << c.length << " bytes decoded without failure";
    } catch (const DecoderError& error) {
      EXPECT_STREQ(error.what(), "'$' is not a valid integer value");
    }
    EXPECT_EQ(FieldTexts(slots), c.texts) << c.length << " bytes";
  }
}

// The values themselves follow the field reading rule whatever the window
// shows: a field partly in the frame is read from its bytes there, one
// wholly past its end has none.
TEST(TelemetryValuesTest, FollowTheFieldReadingRule) {
  const struct {
    std::size_t length;
    TelemetryValues values;
  } cases[] = {
      {52, {{0x626D1234, 123, 4000, 300, 200, 250}}},
      {51, {{0x626D1234, 123, 4000, 300, 200, 0x00}}},
      {43, {{0x626D1234, 123, std::nullopt, 0x01, 200, std::nullopt}}},
      {10, {{0x626D, 123, std::nullopt, std::nullopt, std::nullopt, std::nullopt}}},
      {7, {{std::nullopt, 0x00, std::nullopt, std::nullopt, std::nullopt, std::nullopt}}},
      {0, {}},
  };
  for (const auto& c : cases) {
    Bytes frame = SampleFrame();
    frame.resize(c.length);
    EXPECT_EQ(DecodeTelemetry(frame), c.values) << c.length << " bytes";
  }
}

}  // namespace
}  // namespace tavrik
