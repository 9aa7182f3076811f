// The decoding of one file of a tavrik-decode run: the capture is fed to
// the parser block by block and each frame is formatted as soon as it is
// paired with its timestamp record, straight into the file's output, which
// goes out through the run's OrderedOutput. Nothing of the capture is kept
// beyond the frames waiting for their timestamp record.
#ifndef TAVRIK_CLI_FILE_DECODING_H_
#define TAVRIK_CLI_FILE_DECODING_H_

#include <cstddef>
#include <string>

#include "cli/options.h"
#include "cli/ordered_output.h"
#include "decoder/frames/date_time_text.h"

namespace tavrik::cli {

struct DecodingSettings {
  const Options& options;
  const DateTimeFormat& format;
  std::string decoder_directory;  // where .HEX files go
  std::size_t flush_size;         // output kept before it is written
};

// Decodes file `index` of the run, `path` ("-" for the standard input), and
// hands its output to `output`.
void DecodeFile(const DecodingSettings& settings, std::size_t index, const std::string& path,
                OrderedOutput& output);

}  // namespace tavrik::cli

#endif  // TAVRIK_CLI_FILE_DECODING_H_
