/*
 * Checks ParseGenerateCommand against tables of command lines. Accepted lines are compared with
 * the seed, frame count, byte target and output they must yield, clock lines with the OnboardClock
 * they must set, and refused lines with the exact UsageError message. Each table is walked in a
 * loop that streams something identifying the row into the failure message, so a failing row can
 * be found.
 */
#include "capture/generate_command.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tavrik::capture {
namespace {

using Arguments = std::vector<std::string_view>;

// Each row holds all three numeric options, so the defaults (seed 1, 10 frames, target_bytes 0)
// are checked on every line that does not set them.
TEST(ParseGenerateCommand, ReadsOptionsAndOutput) {
  struct Case {
    Arguments arguments;
    std::uint64_t seed;
    std::uint64_t frames;
    std::uint64_t target_bytes;
    std::string_view output;
  };
  // The rows cover a lone OUTPUT, options before it, "-" as the output, an option after the output
  // with the largest 64-bit seed, and zero frames, which is allowed while zero bytes is not.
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
    // The output is streamed as the row's label, since every row has a different one.
    EXPECT_EQ(command.options.seed, c.seed) << c.output;
    EXPECT_EQ(command.options.frames, c.frames) << c.output;
    EXPECT_EQ(command.options.target_bytes, c.target_bytes) << c.output;
    EXPECT_EQ(command.output, c.output);
  }
}

// The clock stays nullopt unless a clock option is given. Giving one option sets the other field
// to 0, and the order of the two options does not matter.
TEST(ParseGenerateCommand, ClockOptionsSetTheOnboardClock) {
  struct Case {
    Arguments arguments;
    std::optional<OnboardClock> clock;
  };
  // The drift is compared with EXPECT_EQ on doubles. from_chars yields the nearest double to
  // "3.25" or "-86.4", as the literals here do, so the values are equal exactly.
  const Case cases[] = {
      {{"out.kss"}, std::nullopt},
      {{"--clock-offset", "-2500", "out.kss"}, OnboardClock{-2500, 0}},
      {{"--clock-drift", "3.25", "out.kss"}, OnboardClock{0, 3.25}},
      {{"--clock-drift", "-86.4", "--clock-offset", "700", "out.kss"}, OnboardClock{700, -86.4}},
  };
  for (const Case& c : cases) {
    const std::optional<OnboardClock> clock =
        ParseGenerateCommand(c.arguments).options.onboard_clock;
    // ASSERT, not EXPECT: when the presence differs, the dereferences below would be invalid for
    // this row.
    ASSERT_EQ(clock.has_value(), c.clock.has_value()) << c.arguments.front();
    if (!clock) continue;
    EXPECT_EQ(clock->offset_ms, c.clock->offset_ms) << c.arguments.front();
    EXPECT_EQ(clock->drift_seconds_per_day, c.clock->drift_seconds_per_day) << c.arguments.front();
  }
}

// --help after OUTPUT still gives help, and so does --help with no OUTPUT at all, because the
// check for a missing OUTPUT is never reached.
TEST(ParseGenerateCommand, HelpNeedsNothingElse) {
  for (const Arguments& arguments : {Arguments{"--help"}, Arguments{"out.kss", "--help"}}) {
    EXPECT_TRUE(ParseGenerateCommand(arguments).help);
  }
}

// Each line is wrong in one way only, so that the message shows it was
// refused for that reason.
TEST(ParseGenerateCommand, RefusesBadCommandLines) {
  // The messages are whole strings, so a change to any refusal's wording must be made here too.
  const struct {
    Arguments arguments;
    std::string message;
  } refused[] = {
      {{}, "missing OUTPUT"},
      {{"--frames", "12"}, "missing OUTPUT"},
      {{"out.kss", "--frames"}, "--frames needs a value"},
      {{"a.kss", "b.kss"}, "more than one OUTPUT: 'a.kss' and 'b.kss'"},
      {{"--frames", "-1", "out.kss"}, "--frames needs a whole number from 0 to 2^64-1, not '-1'"},
      {{"--frames", "12a", "out.kss"}, "--frames needs a whole number from 0 to 2^64-1, not '12a'"},
      {{"--frames", "", "out.kss"}, "--frames needs a whole number from 0 to 2^64-1, not ''"},
      {{"--seed", "18446744073709551616", "out.kss"},
       "--seed needs a whole number from 0 to 2^64-1, not '18446744073709551616'"},
      {{"--frames", "1", "--bytes", "2", "out.kss"}, "--frames and --bytes cannot be used together"},
      {{"--bytes", "0", "out.kss"}, "--bytes needs a size of at least 1"},
      {{"--frames=3", "out.kss"}, "unknown option '--frames=3'"},
      {{"-f", "out.kss"}, "unknown option '-f'"},
      {{"--clock-offset", "1.5", "out.kss"},
       "--clock-offset needs a whole number of milliseconds, not '1.5'"},
      {{"--clock-offset", "soon", "out.kss"},
       "--clock-offset needs a whole number of milliseconds, not 'soon'"},
      {{"out.kss", "--clock-offset"}, "--clock-offset needs a value"},
      {{"--clock-drift", "fast", "out.kss"},
       "--clock-drift needs a decimal number of seconds, not 'fast'"},
      {{"--clock-drift", "inf", "out.kss"},
       "--clock-drift needs a decimal number of seconds, not 'inf'"},
      {{"--clock-drift", "", "out.kss"}, "--clock-drift needs a decimal number of seconds, not ''"},
      {{"out.kss", "--clock-drift"}, "--clock-drift needs a value"},
  };
  // line joins the arguments with a trailing space, only to name the row. Only UsageError is
  // caught: any other exception leaves the test body and fails it.
  for (const auto& c : refused) {
    std::string line;
    for (const std::string_view argument : c.arguments) line.append(argument).append(" ");
    try {
      ParseGenerateCommand(c.arguments);
      // Reached only when the parser returned without throwing.
      ADD_FAILURE() << "'" << line << "' accepted";
    } catch (const UsageError& error) {
      EXPECT_EQ(std::string(error.what()), c.message) << "'" << line << "'";
    }
  }
}

}  // namespace
}  // namespace tavrik::capture
