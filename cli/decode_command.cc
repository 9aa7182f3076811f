/*
 * Runs tavrik-decode's command line. A parse error gives the usage hint and status 2; help and
 * version print and return. --live hands over to live decoding while a signal guard is in scope.
 * Otherwise the CSV header is written once, then the files are decoded by a pool of threads. The
 * threads pull file indexes from one atomic counter and send all their output through a shared
 * OrderedOutput. The exit status then comes from the flush of `out` and from OrderedOutput::AllOk.
 */
#include "cli/decode_command.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "cli/file_decoding.h"
#include "cli/live_decoding.h"
#include "cli/options.h"
#include "cli/ordered_output.h"
#include "cli/stop_on_signals.h"
#include "cli/usage_text.h"
#include "decoder/decoder_error.h"
#include "decoder/frames/frame_forms.h"

namespace tavrik::cli {
namespace {

// What all jobs together may keep of their output before it is written,
// so that memory stays small whatever the captures' sizes.
constexpr std::size_t kOutputBudget = 16 << 20;
// Upper bound on one job's flush size, however few the jobs.
constexpr std::size_t kLargestFlushSize = 1 << 20;

// hardware_concurrency may return 0, hence the max with 1. No more jobs than files are started: 8
// cores and 3 files give 3.
unsigned JobsFor(const Options& options) {
  const unsigned wanted = options.jobs != 0 ? options.jobs : std::max(1u, std::thread::hardware_concurrency());
  return static_cast<unsigned>(std::min<std::size_t>(wanted, options.files.size()));
}

bool DecodeFiles(const Options& options, const DateTimeFormat& format, std::ostream& out,
                 std::ostream& err) {
  const unsigned jobs = JobsFor(options);
  // Half the budget is shared among the jobs, then capped: 2 jobs give 16 MiB / 4 = 4 MiB, capped
  // to 1 MiB; 16 jobs give 512 KiB. The current directory is read once, as the place for .HEX
  // files.
  const DecodingSettings settings{
      options, format, std::filesystem::current_path().string(),
      std::min(kLargestFlushSize, kOutputBudget / (2 * jobs))};
  // OrderedOutput gets the other half of the budget.
  OrderedOutput output(out, err, kOutputBudget / 2);

  // Each increment hands out an index no other thread gets, so each file is decoded once,
  // whichever thread takes it.
  std::atomic<std::size_t> next_file = 0;
  const auto work = [&] {
    for (std::size_t index = next_file++; index < options.files.size(); index = next_file++) {
      DecodeFile(settings, index, options.files[index], output);
    }
  };
  std::vector<std::jthread> helpers;
  // jobs - 1 helper threads plus the calling thread; one job starts no thread.
  for (unsigned i = 1; i < jobs; ++i) helpers.emplace_back(work);
  work();
  helpers.clear();  // joins them
  return output.AllOk();
}

}  // namespace

int RunDecodeCommand(std::span<const std::string_view> arguments, std::ostream& out,
                     std::ostream& err, const DateTimeFormat& format) {
  const Options options = ParseOptions(arguments);
  if (!options.error.empty()) {
    err << "tavrik-decode: " << options.error << '\n' << kUsageHint;
    return kExitUsage;
  }
  switch (options.action) {
    case Options::Action::kHelp:
      out << HelpText();
      return out.flush() ? kExitSuccess : kExitFailure;
    case Options::Action::kVersion:
      out << kVersionText;
      return out.flush() ? kExitSuccess : kExitFailure;
    case Options::Action::kDecode:
      break;
  }

  // The guard lasts only as long as the live run. A DecoderError from the live run becomes status
  // 1.
  if (options.live) {
    try {
      const StopSignal stop;
      const StopOnSignals signals(stop);
      return RunLiveDecoding(options, out, err, format, {.stop = stop});
    } catch (const DecoderError& error) {
      err << "tavrik-decode: " << error.what() << '\n';  // the system refused a pipe or a wait
      return kExitFailure;
    }
  }

  // Written once before any file, so several files share one header. Files without rows still
  // leave it in the output.
  if (options.format == OutputFormat::kCsv) {
    std::string header;
    AppendCsvHeader(header);
    out << header;
  }
  const bool ok = DecodeFiles(options, format, out, err);
  // A stream that cannot be written fails the run even when every file decoded.
  if (!out.flush()) {
    err << "tavrik-decode: the output could not be written\n";
    return kExitFailure;
  }
  return ok ? kExitSuccess : kExitFailure;
}

}  // namespace tavrik::cli
