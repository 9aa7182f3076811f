/*
 * Tests both record forms through the public reader. The first table checks which records are
 * recognised by formatting each result with RxDateText in ISO 8601; an empty string means no time.
 * The second table checks UtcMilliseconds on calendar edges: leap days, 1900's missing leap day,
 * times before 1970 and the year 1.
 */
#include "decoder/frames/reception_time.h"

#include "decoder/presenter/slot_texts.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace tavrik {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Only the characters of `text`, with no terminating zero, so a literal's length is the record's
// length.
Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }

TEST(ReceptionTimeTest, RecognisesBothForms) {
  const struct {
    const char* story;
    Bytes record;
    // The formatted reception time expected from RxDateText for this record.
    std::string text;  // empty: none
  } cases[] = {
      {"numeric, in whole seconds",
       {0x00, 0x00, 0x01, 0x80, 0x7A, 0x1B, 0xC0, 0xDB},
       " RX date: 2022-04-30 10:54:40 UTC"},
      {"numeric, bytes 0 and 1 ignored",
       {0xFF, 0xFF, 0x01, 0x80, 0x7A, 0x1B, 0xC0, 0xDB},
       " RX date: 2022-04-30 10:54:40 UTC"},
      {"numeric, midnight", {0, 0, 0, 0, 0, 0, 0x03, 0xE7}, " RX date: 1970-01-01 UTC"},
      {"text of 27 characters", Text("2022-04-30 10:54:40.667 UTC"),
       " RX date: 2022-04-30 10:54:40.667 UTC"},
      {"longer text cut after 27", Text("2022-04-30 10:54:40.667 UTC and more"),
       " RX date: 2022-04-30 10:54:40.667 UTC"},
      {"text in Windows-1252",
       Text("30\xA0"
            "avril\xB0"
            " 22 \x80 10:54:40 UTC"),
       " RX date: 30\u00A0avril\u00B0 22 \u20AC 10:54:40 UTC"},
      {"text without UTC at 24", Text("2022-04-30 10:54:40.667 GMT"), ""},
      {"text of 26 characters", Text("2022-04-30 10:54:40.66 UTC"), ""},
      {"seven bytes", {0, 0, 0, 0, 0, 0, 0}, ""},
      {"nine bytes", {0, 0, 0, 0, 0, 0, 0, 0, 0}, ""},
      {"empty", {}, ""},
  };
  for (const auto& c : cases) {
    // The story goes into the failure message, so a failing case can be told apart from the rest.
    EXPECT_EQ(RxDateText(ReadReceptionTime(c.record), DateTimeFormat::Iso8601()), c.text) << c.story;
  }
}

// A worked case is "1969-12-31 23:59:59.999": one day before the epoch plus 86399999 ms of the day
// gives -86400000 + 86399999 = -1. The leap day in 1968 is 672 days back, plus 43200500 ms, which
// gives -58017599500.
TEST(ReceptionTimeTest, GivesMillisecondsWhereTheRecordReadsAsAMoment) {
  const struct {
    const char* story;
    Bytes record;
    std::optional<std::int64_t> milliseconds;
  } cases[] = {
      {"numeric keeps its milliseconds", {0, 0, 0x01, 0x80, 0x7A, 0x1B, 0xC0, 0xDB}, 0x01807A1BC0DB},
      {"text in the capture programs' form", Text("2022-04-30 10:54:40.667 UTC"), 1651316080667},
      {"text with a T", Text("2022-04-30T10:54:40.667 UTC"), 1651316080667},
      {"text on a leap day", Text("2024-02-29 00:00:00.000 UTC"), 1709164800000},
      {"text in another order", Text("30/04/2022 11:00:00,000 UTC"), std::nullopt},
      {"text with a day past the month", Text("2023-02-29 00:00:00.000 UTC"), std::nullopt},
      {"text with an hour past 23", Text("2022-04-30 24:00:00.000 UTC"), std::nullopt},
      {"text a millisecond before 1970", Text("1969-12-31 23:59:59.999 UTC"), -1},
      {"text on a leap day before 1970", Text("1968-02-29 12:00:00.500 UTC"), -58017599500},
      {"text on a century's last day of February", Text("1900-02-28 23:59:59.999 UTC"),
       -2203891200001},
      {"text on a leap day 1900 has not", Text("1900-02-29 00:00:00.000 UTC"), std::nullopt},
      {"text in the year 1", Text("0001-01-01 00:00:00.000 UTC"), -62135596800000},
      {"no record", {}, std::nullopt},
  };
  for (const auto& c : cases) {
    // An empty record gives kNone, which UtcMilliseconds turns into nothing.
    EXPECT_EQ(ReadReceptionTime(c.record).UtcMilliseconds(), c.milliseconds) << c.story;
  }
}

}  // namespace
}  // namespace tavrik
