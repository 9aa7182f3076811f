/*
 * Turns the arguments after the program name into one Options in a single pass, then checks the
 * combinations that cannot run together. Each argument is a file, the "--" marker, a flag, or an
 * option whose value IsOption takes from either "NAME VALUE" or "NAME=VALUE". Any failure returns
 * at once through Failure, keeping the options gathered so far and setting the message in error,
 * so the first problem found is the one reported. --csv and --json are only noted during the scan
 * and settle the format at the end.
 */
#include "cli/options.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "decoder/decoder_error.h"

namespace tavrik::cli {
namespace {

// A fresh Options, so anything parsed before --help or --version is dropped: "a.kss --csv -h"
// gives kHelp and no files.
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
  // "8x" fails the end check, "" and "-3" fail in from_chars, "0" is below 1 and "300" above
  // kMostJobs; each gives nullopt.
  if (error != std::errc() || end != text.data() + text.size() || jobs < 1 || jobs > kMostJobs) {
    return std::nullopt;
  }
  return jobs;
}

// Whether arguments[i] is option `name`, given as "NAME VALUE" (which
// moves i on to the value) or "NAME=VALUE"; `value` gets the value, or
// nothing when it is missing.
bool IsOption(std::span<const std::string_view> arguments, std::size_t& i, std::string_view name,
              std::optional<std::string_view>& value) {
  const std::string_view argument = arguments[i];
  if (argument == name) {
    value.reset();
    // Taking the next argument moves i onto it, so the caller's loop skips it; it is taken
    // whatever it looks like, so "--record --csv" records to a file named --csv.
    if (i + 1 < arguments.size()) value = arguments[++i];
    return true;
  }
  // The character after the name must be '=': "--jobsx" falls through to the unknown option error,
  // and "--jobs=" gives an empty value.
  if (argument.size() > name.size() && argument.starts_with(name) && argument[name.size()] == '=') {
    value = argument.substr(name.size() + 1);
    return true;
  }
  return false;
}

}  // namespace

Options ParseOptions(std::span<const std::string_view> arguments) {
  Options options;
  bool csv = false;
  bool json = false;
  bool options_ended = false;
  std::optional<std::string_view> value;  // of the option at hand
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // "-" alone names a file, as it does for most programs.
    if (options_ended || !argument.starts_with('-') || argument == "-") {
      options.files.emplace_back(argument);
    } else if (argument == "--") {
      options_ended = true;
    } else if (argument == "--help" || argument == "-h") {
      return OnlyAction(Options::Action::kHelp);
    } else if (argument == "--version" || argument == "-V") {
      return OnlyAction(Options::Action::kVersion);
    } else if (argument == "--csv") {
      csv = true;
    } else if (argument == "--json") {
      json = true;
    } else if (argument == "--hex") {
      options.write_hex = true;
    } else if (IsOption(arguments, i, "--jobs", value)) {
      // The value is missing only when the option was the last argument.
      if (!value) return Failure(std::move(options), "--jobs needs a number");
      const std::optional<unsigned> jobs = JobCount(*value);
      if (!jobs) {
        return Failure(std::move(options), "--jobs takes a number from 1 to " +
                                               std::to_string(kMostJobs) + ", not '" +
                                               std::string(*value) + "'");
      }
      options.jobs = *jobs;
    } else if (IsOption(arguments, i, "--live", value)) {
      if (!value) return Failure(std::move(options), "--live needs HOST:PORT");
      try {
        options.live = ParseKissServerAddress(*value);
      } catch (const DecoderError& error) {
        return Failure(std::move(options), std::string("--live: ") + error.what());
      }
    } else if (IsOption(arguments, i, "--record", value)) {
      // "--record=" yields an empty value, refused like a missing one, since an empty record_path
      // means no recording.
      if (!value || value->empty()) return Failure(std::move(options), "--record needs a FILE");
      options.record_path = *value;
    } else {
      return Failure(std::move(options), "unknown option '" + std::string(argument) + "'");
    }
  }
  // Checked after the scan, so both flags are refused whatever their order; a repeated --csv is
  // accepted.
  if (csv && json) return Failure(std::move(options), "--csv and --json cannot be used together");
  if (options.live) {
    if (!options.files.empty()) {
      return Failure(std::move(options), "--live cannot be used with FILE arguments");
    }
    if (options.write_hex) {
      return Failure(std::move(options),
                     "--hex cannot be used with --live: a .HEX file is written from a whole "
                     "capture (decode the recording afterwards)");
    }
    // jobs stays 0 unless --jobs was given, since JobCount never returns 0.
    if (options.jobs != 0) return Failure(std::move(options), "--jobs cannot be used with --live");
  } else {
    if (!options.record_path.empty()) return Failure(std::move(options), "--record needs --live");
    if (options.files.empty()) return Failure(std::move(options), "no FILE given");
  }
  // Files are named after their capture, so "-" is refused with --hex even among other files.
  if (options.write_hex && std::find(options.files.begin(), options.files.end(), "-") != options.files.end()) {
    return Failure(std::move(options),
                   "--hex cannot be used with - (the standard input): a .HEX file is named after "
                   "its capture");
  }
  options.format = csv ? OutputFormat::kCsv : json ? OutputFormat::kJson : OutputFormat::kText;
  return options;
}

}  // namespace tavrik::cli
