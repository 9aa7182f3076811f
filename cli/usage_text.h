// The texts tavrik-decode prints about itself: the usage hint after a wrong
// command line, the --help text and the --version line.
#ifndef TAVRIK_CLI_USAGE_TEXT_H_
#define TAVRIK_CLI_USAGE_TEXT_H_

#include <string_view>

namespace tavrik::cli {

extern const std::string_view kUsageHint;
// The --help text; its list of the CSV and JSON columns is that of the
// forms (frame_forms.h). Made once, on the first call.
std::string_view HelpText();
extern const std::string_view kVersionText;

}  // namespace tavrik::cli

#endif  // TAVRIK_CLI_USAGE_TEXT_H_
