/*
 * Turns the arguments of kss-generate into a GenerateCommand. Options may come before or after the
 * single OUTPUT, in any order, and each option that takes a value uses up the next argument.
 * Values are read by three helpers that throw UsageError naming the option and the text they
 * refused. The checks that depend on several arguments run only after the whole loop: a present
 * OUTPUT, --frames with --bytes, and a zero --bytes. kGenerateUsage is the text shown for --help
 * and after a usage error.
 */
#include "capture/generate_command.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

namespace tavrik::capture {

// Kept apart from the parser, so the tool's main() can print it both for --help and under a
// UsageError message.
const std::string_view kGenerateUsage =
    "Usage: kss-generate [--seed N] [--frames N | --bytes N] [--clock-offset MS]\n"
    "                    [--clock-drift S] OUTPUT\n"
    "Writes a synthetic .kss capture to OUTPUT ('-' for standard output).\n"
    "  --seed N          seed of the generator (default 1); a seed always gives the same bytes\n"
    "  --frames N        number of telemetry frames (default 10)\n"
    "  --bytes N         instead of --frames: generate until the capture holds at least N bytes\n"
    "  --clock-offset MS an on-board clock exactly MS milliseconds ahead of the reception\n"
    "                    time at the first frame (negative: behind), with no transit delay\n"
    "  --clock-drift S   an on-board clock gaining S seconds a day on the reception time\n"
    "                    (negative: losing; a decimal number); either option sets the clock,\n"
    "                    the other one then defaults to 0\n"
    "  --help            show this text\n";

namespace {

// Reads a whole decimal number into 64 bits. from_chars takes no sign, so "-1" is refused. A value
// past 2^64-1 gives result_out_of_range. "12a" leaves stop short of end, and that trailing text is
// refused too.
std::uint64_t ParseCount(std::string_view option, std::string_view text) {
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) {
    throw UsageError(std::string(option) + " needs a whole number from 0 to 2^64-1, not '" +
                     std::string(text) + "'");
  }
  return value;
}

// Same as ParseCount, but signed, so "-2500" is accepted. "1.5" is refused because from_chars
// stops at the '.', which leaves stop != end.
std::int64_t ParseMilliseconds(std::string_view option, std::string_view text) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) {
    throw UsageError(std::string(option) + " needs a whole number of milliseconds, not '" +
                     std::string(text) + "'");
  }
  return value;
}

// chars_format::fixed accepts "3.25" and "-86.4" but no exponent. The isfinite check refuses any
// infinite or NaN result, so "inf" gets the same message as "fast".
double ParseSecondsPerDay(std::string_view option, std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
  if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value)) {
    throw UsageError(std::string(option) + " needs a decimal number of seconds, not '" +
                     std::string(text) + "'");
  }
  return value;
}

}  // namespace

// A later repeat of an option overwrites the earlier value. --help returns at once with only help
// set, but any argument before it has already been parsed and can throw first.
GenerateCommand ParseGenerateCommand(std::span<const std::string_view> arguments) {
  GenerateCommand command;
  std::optional<std::uint64_t> frames;
  std::optional<std::uint64_t> bytes;
  std::optional<std::string_view> output;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument == "--help") {
      GenerateCommand help;
      help.help = true;
      return help;
    }
    // Either clock option creates the OnboardClock on first use. The field that is not given keeps
    // its default, so "--clock-offset -2500" yields {-2500, 0}.
    if (argument == "--clock-offset" || argument == "--clock-drift") {
      // The check comes before the ++i below, so an option given as the last argument is reported
      // and never read past the span.
      if (i + 1 == arguments.size()) {
        throw UsageError(std::string(argument) + " needs a value");
      }
      if (!command.options.onboard_clock) command.options.onboard_clock.emplace();
      OnboardClock& clock = *command.options.onboard_clock;
      if (argument == "--clock-offset") {
        clock.offset_ms = ParseMilliseconds(argument, arguments[++i]);
      } else {
        clock.drift_seconds_per_day = ParseSecondsPerDay(argument, arguments[++i]);
      }
    } else if (argument == "--seed" || argument == "--frames" || argument == "--bytes") {
      if (i + 1 == arguments.size()) {
        throw UsageError(std::string(argument) + " needs a value");
      }
      const std::uint64_t value = ParseCount(argument, arguments[++i]);
      if (argument == "--seed") {
        command.options.seed = value;
      } else if (argument == "--frames") {
        frames = value;
      } else {
        bytes = value;
      }
    } else if (argument.starts_with("-") && argument != "-") {
      throw UsageError("unknown option '" + std::string(argument) + "'");
    } else if (output) {
      throw UsageError("more than one OUTPUT: '" + std::string(*output) + "' and '" +
                       std::string(argument) + "'");
    } else {
      output = argument;
    }
  }
  // These checks run after the loop, so an error found in one argument during the loop is reported
  // before a missing OUTPUT.
  if (!output) throw UsageError("missing OUTPUT");
  if (frames && bytes) throw UsageError("--frames and --bytes cannot be used together");
  // Comparing the optional with 0u is true only when --bytes was given as 0. An absent --bytes is
  // nullopt, which compares unequal. A zero --frames is still accepted.
  if (bytes == 0u) throw UsageError("--bytes needs a size of at least 1");
  // Only the values that were given overwrite the defaults of GeneratorOptions. target_bytes stays
  // at its default when --frames is used.
  if (frames) command.options.frames = *frames;
  if (bytes) command.options.target_bytes = *bytes;
  command.output = *output;
  return command;
}

}  // namespace tavrik::capture
