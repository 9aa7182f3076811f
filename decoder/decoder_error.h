// DecoderError: the one exception type the decoder core throws. Its message
// is the exact text the user is shown, so callers report what() unchanged.
// A failure that concerns a file (a recording that cannot be written) also
// carries that file's path, for the report to name it beside the message.
#ifndef TAVRIK_DECODER_DECODER_ERROR_H_
#define TAVRIK_DECODER_DECODER_ERROR_H_

#include <memory>
#include <stdexcept>
#include <string>

namespace tavrik {

class DecoderError : public std::runtime_error {
 public:
  explicit DecoderError(const std::string& message) : std::runtime_error(message) {}
  DecoderError(const std::string& message, const std::string& path);

  // The file the failure concerns; empty when it concerns none.
  const std::string& Path() const;

 private:
  // Shared, so that copying the exception cannot throw.
  std::shared_ptr<const std::string> path_;
};

// The messages the user can meet, word for word.
inline constexpr const char kReadBeyondEndOfFile[] = "Read beyond end of file";
inline constexpr const char kFileNotFound[] = "File not found";
inline constexpr const char kDirectoryNotFound[] = "Directory not found";
inline constexpr const char kFileAccessDenied[] = "File access denied";
inline constexpr const char kDiskFull[] = "Disk full";
inline constexpr const char kFileAlreadyExists[] = "File already exists";

// "'TEXT' is not a valid integer value", for a number that cannot be parsed.
std::string InvalidIntegerMessage(const std::string& text);

// The error for a failed file operation, from its errno value: a missing
// file, a refused permission, a full disk and a file that is there already
// get the messages above, any other error the operating system's own text.
// `path`, when given, is the file it concerns.
DecoderError FileError(int errno_value, const std::string& path = {});

}  // namespace tavrik

#endif  // TAVRIK_DECODER_DECODER_ERROR_H_
