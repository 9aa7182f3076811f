#include "decoder/frames/civil_time.h"

#include <gtest/gtest.h>

#include <string>

namespace tavrik {
namespace {

std::string IsoUtcMilliseconds(std::int64_t milliseconds) {
  char text[kIsoUtcMaxSize];
  return std::string(text, WriteIsoUtcMilliseconds(milliseconds, text));
}

// Moments on both sides of the epoch, and of the leap days and century
// years before it, both ways: from the date to the count and back.
TEST(CivilTimeTest, MillisecondsBeforeTheEpochRoundTowardMinusInfinity) {
  const struct {
    std::int64_t milliseconds;
    const char* iso;
  } cases[] = {
      {0, "1970-01-01T00:00:00.000Z"},
      {-1, "1969-12-31T23:59:59.999Z"},
      {-999, "1969-12-31T23:59:59.001Z"},
      {-1000, "1969-12-31T23:59:59.000Z"},
      {-1001, "1969-12-31T23:59:58.999Z"},
      {-86'400'000, "1969-12-31T00:00:00.000Z"},
      {-86'400'001, "1969-12-30T23:59:59.999Z"},
      {-58'017'599'500, "1968-02-29T12:00:00.500Z"},   // a leap day
      {-57'974'400'000, "1968-03-01T00:00:00.000Z"},   // the day after it
      {-2'203'891'200'001, "1900-02-28T23:59:59.999Z"},  // 1900 has no leap day
      {-2'203'891'200'000, "1900-03-01T00:00:00.000Z"},
      {-11'670'998'400'000, "1600-02-29T00:00:00.000Z"},  // 1600 has one
      {1'651'316'080'667, "2022-04-30T10:54:40.667Z"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsoUtcMilliseconds(c.milliseconds), c.iso) << c.milliseconds;
    const std::string iso = c.iso;
    const std::int64_t days =
        DaysFromCivil(std::stoll(iso.substr(0, 4)), static_cast<unsigned>(std::stoi(iso.substr(5, 2))),
                      static_cast<unsigned>(std::stoi(iso.substr(8, 2))));
    const std::int64_t day_start = days * 86'400'000;
    EXPECT_LE(day_start, c.milliseconds) << c.iso;
    EXPECT_GT(day_start + 86'400'000, c.milliseconds) << c.iso;
    const CivilDate date = CivilFromDays(days);
    EXPECT_EQ(IsoUtcMilliseconds(day_start).substr(0, 10),
              std::to_string(date.year) + iso.substr(4, 6))
        << c.iso;
  }
}

TEST(CivilTimeTest, WholeSecondsBeforeTheEpoch) {
  char text[kIsoUtcMaxSize];
  EXPECT_EQ(std::string(text, WriteIsoUtc(-1, 0, false, text)), "1969-12-31T23:59:59Z");
  EXPECT_EQ(std::string(text, WriteIsoUtc(-86'400, 0, false, text)), "1969-12-31T00:00:00Z");
}

}  // namespace
}  // namespace tavrik
