#include "capture/generate_command.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tavrik::capture {
namespace {

using Arguments = std::vector<std::string_view>;

TEST(ParseGenerateCommand, ReadsOptionsAndOutput) {
  struct Case {
    Arguments arguments;
    std::uint64_t seed;
    std::uint64_t frames;
    std::uint64_t target_bytes;
    std::string_view output;
  };
  const Case cases[] = {
      {{"out.kss"}, 1, 10, 0, "out.kss"},
      {{"--seed", "2022", "--frames", "12", "samples/sample.kss"}, 2022, 12, 0, "samples/sample.kss"},
      {{"--bytes", "100000000", "-"}, 1, 10, 100000000, "-"},
      {{"big.kss", "--seed", "18446744073709551615"}, 18446744073709551615u, 10, 0, "big.kss"},
      {{"--frames", "0", "empty.kss"}, 1, 0, 0, "empty.kss"},
  };
  for (const Case& c : cases) {
    const GenerateCommand command = ParseGenerateCommand(c.arguments);
    EXPECT_FALSE(command.help);
    EXPECT_EQ(command.options.seed, c.seed) << c.output;
    EXPECT_EQ(command.options.frames, c.frames) << c.output;
    EXPECT_EQ(command.options.target_bytes, c.target_bytes) << c.output;
    EXPECT_EQ(command.output, c.output);
  }
}

TEST(ParseGenerateCommand, ClockOptionsSetTheOnboardClock) {
  struct Case {
    Arguments arguments;
    std::optional<OnboardClock> clock;
  };
  const Case cases[] = {
      {{"out.kss"}, std::nullopt},
      {{"--clock-offset", "-2500", "out.kss"}, OnboardClock{-2500, 0}},
      {{"--clock-drift", "3.25", "out.kss"}, OnboardClock{0, 3.25}},
      {{"--clock-drift", "-86.4", "--clock-offset", "700", "out.kss"}, OnboardClock{700, -86.4}},
  };
  for (const Case& c : cases) {
    const std::optional<OnboardClock> clock =
        ParseGenerateCommand(c.arguments).options.onboard_clock;
    ASSERT_EQ(clock.has_value(), c.clock.has_value()) << c.arguments.front();
    if (!clock) continue;
    EXPECT_EQ(clock->offset_ms, c.clock->offset_ms) << c.arguments.front();
    EXPECT_EQ(clock->drift_seconds_per_day, c.clock->drift_seconds_per_day) << c.arguments.front();
  }
}

TEST(ParseGenerateCommand, HelpNeedsNothingElse) {
  for (const Arguments& arguments : {Arguments{"--help"}, Arguments{"out.kss", "--help"}}) {
    EXPECT_TRUE(ParseGenerateCommand(arguments).help);
  }
}

TEST(ParseGenerateCommand, RefusesBadCommandLines) {
  const Arguments refused[] = {
      {},
      {"--frames", "12"},
      {"--frames"},
      {"a.kss", "b.kss"},
      {"--frames", "-1", "out.kss"},
      {"--frames", "12a", "out.kss"},
      {"--frames", "", "out.kss"},
      {"--seed", "18446744073709551616", "out.kss"},
      {"--frames", "1", "--bytes", "2", "out.kss"},
      {"--bytes", "0", "out.kss"},
      {"--frames=3", "out.kss"},
      {"-f", "3", "out.kss"},
      {"--clock-offset", "1.5", "out.kss"},
      {"--clock-offset", "out.kss"},
      {"--clock-drift", "fast", "out.kss"},
      {"--clock-drift", "inf", "out.kss"},
      {"--clock-drift", "", "out.kss"},
  };
  for (const Arguments& arguments : refused) {
    std::string line;
    for (const std::string_view argument : arguments) line.append(argument).append(" ");
    EXPECT_THROW(ParseGenerateCommand(arguments), UsageError) << "'" << line << "'";
  }
}

}  // namespace
}  // namespace tavrik::capture
