/*
 * Maps errno values onto the fixed messages the user sees, falling back to the system's own text.
 * The optional path is held in a shared string, and a null pointer when it is empty.
 */
#include "decoder/decoder_error.h"

#include <cerrno>
#include <cstring>

namespace tavrik {
namespace {

std::string FileErrorMessage(int errno_value) {
  // For example, ENOTDIR reads as "File not found" and EISDIR as "File access denied".
  switch (errno_value) {
    case ENOENT:
    case ENOTDIR:
      return kFileNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
      return kFileAccessDenied;
    case ENOSPC:
    case EDQUOT:
      return kDiskFull;
    case EEXIST:
      return kFileAlreadyExists;
    default:
      return std::strerror(errno_value);
  }
}

}  // namespace

DecoderError::DecoderError(const std::string& message, const std::string& path)
    : std::runtime_error(message),
      path_(path.empty() ? nullptr : std::make_shared<const std::string>(path)) {}

const std::string& DecoderError::Path() const {
  // A static empty string, so the returned reference stays valid when no path was given.
  static const std::string kNoPath;
  return path_ ? *path_ : kNoPath;
}

std::string InvalidIntegerMessage(const std::string& text) {
  return "'" + text + "' is not a valid integer value";
}

DecoderError FileError(int errno_value, const std::string& path) {
  return DecoderError(FileErrorMessage(errno_value), path);
}

}  // namespace tavrik
