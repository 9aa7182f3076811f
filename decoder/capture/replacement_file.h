// ReplacementFile: a file that takes the place of its target only once it
// is complete. The bytes go to a new file beside the target under a
// temporary name, which Commit makes durable and renames over the target;
// a failure, or an object destroyed without Commit, leaves any earlier file
// of that name untouched and nothing behind. Every method throws
// DecoderError ("File access denied", "Disk full", ...).
#ifndef TAVRIK_DECODER_CAPTURE_REPLACEMENT_FILE_H_
#define TAVRIK_DECODER_CAPTURE_REPLACEMENT_FILE_H_

#include <string>
#include <string_view>

namespace tavrik {

class ReplacementFile {
 public:
  explicit ReplacementFile(const std::string& target);
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // Writes all of `bytes`, unbuffered: callers write large blocks.
  void Write(std::string_view bytes);

  void Commit();

 private:
  std::string target_;
  std::string temporary_;
  int fd_ = -1;
  bool committed_ = false;
};

// Replaces `target` with a file holding `bytes`, as a ReplacementFile does.
void ReplaceFile(const std::string& target, std::string_view bytes);

}  // namespace tavrik

#endif  // TAVRIK_DECODER_CAPTURE_REPLACEMENT_FILE_H_
