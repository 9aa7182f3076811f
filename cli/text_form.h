// The text form: what the window shows, line by line. Each frame is a line
// "Frame N" followed by the texts of the reception time slot and the field
// slots (in the field table's order), exactly as the window has them after
// stepping up from frame 1 to frame N (trailing spaces too). Like the
// window, a frame that ends before one of its fields keeps the texts shown
// before it from that field on, and a frame without a timestamp record of
// its own keeps the reception time shown before it.
#ifndef TAVRIK_CLI_TEXT_FORM_H_
#define TAVRIK_CLI_TEXT_FORM_H_

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "decoder/frames/date_time_text.h"
#include "decoder/presenter/display_slots.h"
#include "decoder/frames/frame_record.h"
#include "decoder/frames/telemetry_values.h"

namespace tavrik::cli {

// The field texts, in the field table's order.
using FieldTexts = std::array<std::string, kTelemetryFieldCount>;

// The texts the window's field slots have before anything sets them.
FieldTexts FirstFieldTexts();

// The texts of one capture's frames, as the window shows them once that
// capture has been opened. The field texts come over from the capture
// opened before, which may not be known yet when the first frames come:
// a frame that needs one of them waits for them through `incoming`.
class TextForm {
 public:
  // Returns the field texts that the capture before left, when they are
  // needed; called at most once.
  using IncomingTexts = std::function<FieldTexts()>;

  TextForm(const DateTimeFormat& format, IncomingTexts incoming);

  // Appends the block of `record` to `out`. Returns false when the frame
  // ends before one of its fields, as the window's decoding fails.
  bool AppendFrame(std::string& out, const FrameRecord& record);

  // The field texts after this capture's frames, over `before`, the texts
  // the capture before left.
  FieldTexts TextsAfter(const FieldTexts& before) const;

 private:
  void TakeIncomingTexts();

  const DateTimeFormat& format_;
  IncomingTexts incoming_;
  bool have_incoming_ = false;
  DisplaySlots slots_;
  std::array<bool, kTelemetryFieldCount> set_here_{};  // set by a frame of this capture
};

// The line that opens the block of one of several files: "File PATH".
void AppendFileHeading(std::string& out, const std::string& path);

}  // namespace tavrik::cli

#endif  // TAVRIK_CLI_TEXT_FORM_H_
