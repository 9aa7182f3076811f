// The whole run of tavrik-decode on given streams, kept apart from main() so
// that it can be tested without starting a process. Each file is fed to the
// parser and its frames printed as they are paired with their timestamp
// records; with several files, up to --jobs of them are decoded at once and
// printed in the order given, exactly as one job would print them. With
// --live the frames come from a KISS server instead (live_decoding.h),
// until SIGINT or SIGTERM.
#ifndef TAVRIK_CLI_DECODE_COMMAND_H_
#define TAVRIK_CLI_DECODE_COMMAND_H_

#include <ostream>
#include <span>
#include <string_view>

#include "decoder/frames/date_time_text.h"

namespace tavrik::cli {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;  // a file, a frame or a .HEX file failed
inline constexpr int kExitUsage = 2;    // the command line cannot run

// Runs the command line `arguments` (after the program name): results to
// `out`, errors to `err`, dates of the text form in `format`. The .HEX files
// go to the current directory. Returns the exit status.
int RunDecodeCommand(std::span<const std::string_view> arguments, std::ostream& out,
                     std::ostream& err, const DateTimeFormat& format);

}  // namespace tavrik::cli

#endif  // TAVRIK_CLI_DECODE_COMMAND_H_
