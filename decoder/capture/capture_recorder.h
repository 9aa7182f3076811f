// CaptureRecorder: records a live reception as a .kss capture, one received
// frame at a time, so that the recording opens like any other capture.
//
// Each frame comes as its two records, built by whoever received it
// (capture_records.h, AppendReceivedFrameRecords): a numeric timestamp
// record of its reception time, then the frame as a data record. The
// recorder writes them as they are, in one write, straight
// to the file with nothing kept back in the process: a crash or a kill loses
// at most the frame being written, and the file always opens as a capture,
// at worst cut inside its last record. A file that fails to take a frame
// is cut back to the frames before it where the file system allows.
//
// The file is made with the first frame, so that a reception that brought
// nothing leaves no empty recording behind; the path is checked at once,
// so that the user hears of a path that cannot be used when giving it.
// The recorder writes into a new file only: an existing file is never
// overwritten, not even one that appeared after the check. After a failed
// write it stops (Append writes nothing and reports nothing more) until it
// is given another file.
#ifndef TAVRIK_DECODER_CAPTURE_CAPTURE_RECORDER_H_
#define TAVRIK_DECODER_CAPTURE_CAPTURE_RECORDER_H_

#include <cstdint>
#include <span>
#include <string>

namespace tavrik {

class CaptureRecorder {
 public:
  // Records into `path`, which must not exist yet, in a directory that
  // exists and can take a new file; throws DecoderError ("File already
  // exists", "Directory not found", "File access denied") naming `path`
  // when it cannot. Nothing is made yet.
  explicit CaptureRecorder(const std::string& path);
  ~CaptureRecorder();
  CaptureRecorder(const CaptureRecorder&) = delete;
  CaptureRecorder& operator=(const CaptureRecorder&) = delete;

  // Appends `records`, one received frame's records as
  // AppendReceivedFrameRecords makes them, making the file with the first
  // of them. Returns true when they are in the file, false without writing
  // when the recorder has stopped. The write that fails throws DecoderError
  // ("Disk full", "File access denied", "File already exists" for a file
  // made by someone else since the check, ...) naming the file, and stops
  // the recorder.
  bool Append(std::span<const std::uint8_t> records);

  // Closes the current file and records on into a new one, `path`, checked
  // as the constructor checks it. When that throws, the recorder stays
  // stopped.
  void StartNewFile(const std::string& path);

  bool Stopped() const { return stopped_; }
  // The file given last, whether or not it could be made.
  const std::string& Path() const { return path_; }
  // The frames and bytes in that file.
  std::uint64_t FramesRecorded() const { return frames_; }
  std::uint64_t BytesRecorded() const { return bytes_; }

 private:
  // Checks `path` and records into it from the next frame on.
  void Start(const std::string& path);
  // Makes the file; throws, stopped, when it cannot.
  void Create();
  void Close();

  std::string path_;
  int fd_ = -1;  // until the first frame, and once stopped
  bool stopped_ = true;
  std::uint64_t frames_ = 0;
  std::uint64_t bytes_ = 0;
};

}  // namespace tavrik

#endif  // TAVRIK_DECODER_CAPTURE_CAPTURE_RECORDER_H_
