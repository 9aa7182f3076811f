// The command line of tavrik-decode, parsed into what the run needs:
//   tavrik-decode [--csv | --json] [--hex] [--jobs N] FILE...
//   tavrik-decode --live HOST:PORT [--record FILE] [--csv | --json]
// A FILE "-" is the standard input.
#ifndef TAVRIK_CLI_OPTIONS_H_
#define TAVRIK_CLI_OPTIONS_H_

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "decoder/live/kiss_server_address.h"

namespace tavrik::cli {

inline constexpr unsigned kMostJobs = 256;

enum class OutputFormat { kText, kCsv, kJson };

struct Options {
  enum class Action { kDecode, kHelp, kVersion };
  Action action = Action::kDecode;
  OutputFormat format = OutputFormat::kText;
  bool write_hex = false;
  unsigned jobs = 0;  // files decoded at once; 0 for one per processor
  std::vector<std::string> files;
  std::optional<KissServerAddress> live;  // --live: the KISS server to receive from
  std::string record_path;                // --record: the new capture file; empty for none
  std::string error;  // why the command line cannot run; empty when it can
};

// Parses the arguments after the program name. Options and files may come in
// any order until "--", after which every argument is a file. --help (-h)
// and --version (-V) answer at once, whatever follows them.
Options ParseOptions(std::span<const std::string_view> arguments);

}  // namespace tavrik::cli

#endif  // TAVRIK_CLI_OPTIONS_H_
