// DecoderController: the presenter of the main window: the state behind it
// and the operations its commands call: Initialise, Open (OpenFile),
// Select, Show frame, the idle look and Write, and the
// frames of a live reception as they arrive. It drives the parser, the
// decoders and the HEX file writer and says what the window shows through
// DisplaySlots. The frames it holds are a CaptureFrames store, which
// whoever shows many frames (the frames window, the CSV export) reads
// through Frames(). It needs no window system: what it needs of a window
// comes in as a DecoderView.
//
// Failures are thrown as DecoderError, carrying the message for the user,
// once the slots show what is left to show: a frame is never shown with
// another frame's texts.
#ifndef TAVRIK_DECODER_PRESENTER_DECODER_CONTROLLER_H_
#define TAVRIK_DECODER_PRESENTER_DECODER_CONTROLLER_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "decoder/capture/capture_source.h"
#include "decoder/frames/date_time_text.h"
#include "decoder/decoder_error.h"
#include "decoder/presenter/display_slots.h"
#include "decoder/frames/capture_frames.h"
#include "decoder/capture/hex_text_list.h"

namespace tavrik {

// How far an Open has come, told after each block of the file it reads.
struct OpenProgress {
  std::uint64_t bytes_read = 0;
  std::optional<std::uint64_t> file_size;  // known for a regular file
  std::int32_t frames_found = 0;
};

// What the controller asks of the window it serves. Every answer has a
// default, so a plain DecoderView serves where there is no window.
class DecoderView {
 public:
  virtual ~DecoderView() = default;

  // Shows the slots now, while a file is about to be read.
  virtual void RedrawNow() {}

  // Called after each block of the file read, with the slots updated for
  // the records in it; false cancels the Open.
  virtual bool ContinueOpen(const OpenProgress& /*progress*/) { return true; }

  // Called now and then while Write runs.
  virtual void WriteProgress(std::uint64_t /*lines_written*/, std::int32_t /*frame_count*/) {}
};

// How an Open ended, when it did not throw.
enum class OpenOutcome {
  kCancelled,       // by the view: everything is as before, with the idle look
  kEmptyFile,       // "   is not a valid file !"
  kNoTelemetry,     // "  This KSS file is not TAVRIK telemetry !  "
  kOneFrame,
  kSeveralFrames,
};

class DecoderController {
 public:
  // `view` must outlive the controller.
  DecoderController(DecoderView& view, DateTimeFormat format);

  // Empties the lists, applies the idle look and takes the current
  // directory as the decoder directory, where .HEX files go.
  void Initialise();

  // Reads the capture at `path`, which the window asked the user for, and
  // shows its first telemetry frame. A capture cut off inside a record
  // (or that fails to be read further) is shown as a whole capture of the
  // frames before the cut, whose lists Write writes, and then throws "Read
  // beyond end of file" (or why it could not be read). A file that cannot
  // be opened throws before anything is read, with the idle look, `path`
  // in the file line and the lists as they were, as after a cancelled
  // dialog.
  OpenOutcome OpenFile(const std::string& path);

  // Starts showing a live reception in place of a capture: empties the
  // lists and applies the idle look, keeping the decoder directory.
  // `capture_name` stands where an opened file's path stands (the file name
  // line, and the name the .HEX file is made from): the recording's path,
  // or the server's address when nothing is recorded.
  void StartReception(const std::string& capture_name);

  // The reception goes on recorded into `path`: the file name line names
  // it, the frames keep the name they were received under.
  void ShowRecording(const std::string& path) { slots_.FileNameLine.text = path; }

  // Appends one frame received from the server: `records` are its two
  // records as the recording holds them (AppendReceivedFrameRecords), which
  // the lists take exactly as OpenFile reads them back from the recording,
  // so that the frames and the lists are the same live and reopened.
  // Returns whether FrameCount grew: the frame is telemetry, or its
  // timestamp record reads as a telemetry frame, as any timestamp record
  // does whose bytes 4 and 5 are the marker (for 65.5 s in every 2^32 ms,
  // some 50 days).
  //
  // A telemetry frame grows FrameCount and the selector's upper bound. The
  // first one turns the idle look into Open's one-frame look, the second
  // into the several-frames look. The frame shown follows the newest one,
  // unless the user has selected an earlier one, which then stays shown.
  // When the newest frame is shown and ends before one of its fields, it
  // throws "'$' is not a valid integer value", as Show frame does, after
  // the lists have taken it.
  bool AppendReceivedFrame(std::span<const std::uint8_t> records);

  // Moves the frame selector to `position`, kept within 1 and FrameCount,
  // and shows that frame.
  void Select(std::int32_t position);

  // Shows frame SelectedFrame: its own reception time (empty when it has
  // no timestamp record of its own), then its six fields. A frame that ends
  // before one of its fields shows the fields before it, empties the slots
  // from that field on, and throws "'$' is not a valid integer value".
  void ShowFrame();

  // The idle look: the logo, no result slot and no selector.
  void ShowIdleLook();

  // Writes the un-escaped frames to HexFilePath.
  void Write();

  // The frames of the capture opened or received: the same store for the
  // controller's life, its frames replaced by each Initialise, Open that
  // reads a file, and reception.
  const FrameStore& Frames() const { return frames_; }

  const DisplaySlots& Slots() const { return slots_; }
  const StoredFrameList& StoredFrames() const { return frames_.Lists().StoredFrames; }
  const HexTextList& TelemetryFrames() const { return frames_.Lists().TelemetryFrames; }
  const HexTextList& TimestampRecords() const { return frames_.Lists().TimestampRecords; }
  std::int32_t FrameCount() const { return frames_.FrameCount(); }
  std::int32_t SelectedFrame() const { return selected_frame_; }
  const std::string& DecoderDirectory() const { return decoder_directory_; }
  const std::string& HexFilePath() const { return hex_file_path_; }
  // The path the frames were read from, as given to OpenFile (the file line
  // shows it until Write replaces the line).
  const std::string& CapturePath() const { return frames_.SourceName(); }

 private:
  // Reads `source` into `frames`; false when the view cancelled.
  bool ReadCapture(CaptureSource& source, CaptureFrames& frames);
  // Makes `frames` the controller's, with the .HEX path of their capture.
  void TakeFrames(CaptureFrames& frames, std::string hex_file_path);
  // The result slots and the selector shown or hidden.
  void ShowResultSlots(bool visible);
  // The look and the frame counts of Open for the FrameCount frames so far.
  void ShowFrameCount();
  // What Open shows once the frames are read: the first frame, or the
  // status of a capture without telemetry.
  OpenOutcome ShowFirstFrame();

  DecoderView& view_;
  const DateTimeFormat format_;
  DisplaySlots slots_;
  CaptureFrames frames_;
  std::int32_t selected_frame_ = 1;
  std::string decoder_directory_;
  std::string hex_file_path_;
};

}  // namespace tavrik

#endif  // TAVRIK_DECODER_PRESENTER_DECODER_CONTROLLER_H_
