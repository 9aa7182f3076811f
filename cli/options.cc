#include "cli/options.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace tavrik::cli {
namespace {

Options OnlyAction(Options::Action action) {
  Options options;
  options.action = action;
  return options;
}

Options Failure(Options options, std::string error) {
  options.error = std::move(error);
  return options;
}

// The N of "--jobs N": a count from 1 to kMostJobs.
std::optional<unsigned> JobCount(std::string_view text) {
  unsigned jobs = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), jobs);
  if (error != std::errc() || end != text.data() + text.size() || jobs < 1 || jobs > kMostJobs) {
    return std::nullopt;
  }
  return jobs;
}

}  // namespace

Options ParseOptions(std::span<const std::string_view> arguments) {
  Options options;
  bool csv = false;
  bool json = false;
  bool options_ended = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // "-" alone names a file, as it does for most programs.
    if (options_ended || !argument.starts_with('-') || argument == "-") {
      options.files.emplace_back(argument);
    } else if (argument == "--") {
      options_ended = true;
    } else if (argument == "--help") {
      return OnlyAction(Options::Action::kHelp);
    } else if (argument == "--version") {
      return OnlyAction(Options::Action::kVersion);
    } else if (argument == "--csv") {
      csv = true;
    } else if (argument == "--json") {
      json = true;
    } else if (argument == "--hex") {
      options.write_hex = true;
    } else if (argument == "--jobs" || argument.starts_with("--jobs=")) {
      const bool separate = argument == "--jobs";
      if (separate && i + 1 == arguments.size()) {
        return Failure(std::move(options), "--jobs needs a number");
      }
      const std::string_view count = separate ? arguments[++i] : argument.substr(7);
      const std::optional<unsigned> jobs = JobCount(count);
      if (!jobs) {
        return Failure(std::move(options), "--jobs takes a number from 1 to " +
                                               std::to_string(kMostJobs) + ", not '" +
                                               std::string(count) + "'");
      }
      options.jobs = *jobs;
    } else {
      return Failure(std::move(options), "unknown option '" + std::string(argument) + "'");
    }
  }
  if (csv && json) return Failure(std::move(options), "--csv and --json cannot be used together");
  if (options.files.empty()) return Failure(std::move(options), "no FILE given");
  if (options.write_hex && std::find(options.files.begin(), options.files.end(), "-") != options.files.end()) {
    return Failure(std::move(options),
                   "--hex cannot be used with - (the standard input): a .HEX file is named after "
                   "its capture");
  }
  options.format = csv ? OutputFormat::kCsv : json ? OutputFormat::kJson : OutputFormat::kText;
  return options;
}

}  // namespace tavrik::cli
