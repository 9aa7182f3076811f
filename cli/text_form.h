// The text form: what the window shows, line by line. Each frame is a line
// "Frame N" followed by the texts of the reception time slot and the field
// slots (in the field table's order), exactly as the window has them when
// it shows frame N (trailing spaces too). Like the window, a frame shows
// only its own values: the slots of a field it ends before, and of the
// fields after it, are empty lines, and so is the reception time of a
// frame without a timestamp record of its own.
#ifndef TAVRIK_CLI_TEXT_FORM_H_
#define TAVRIK_CLI_TEXT_FORM_H_

#include <string>

#include "decoder/frames/date_time_text.h"
#include "decoder/presenter/display_slots.h"
#include "decoder/frames/frame_record.h"

namespace tavrik::cli {

class TextForm {
 public:
  // `format` must outlive the form.
  explicit TextForm(const DateTimeFormat& format) : format_(format) {}

  // Appends the block of `record` to `out`. Returns false when the frame
  // ends before one of its fields, as the window's decoding fails.
  bool AppendFrame(std::string& out, const FrameRecord& record);

 private:
  const DateTimeFormat& format_;
  DisplaySlots slots_;  // their texts' storage, reused from frame to frame
};

// The line that opens the block of one of several files: "File PATH".
void AppendFileHeading(std::string& out, const std::string& path);

}  // namespace tavrik::cli

#endif  // TAVRIK_CLI_TEXT_FORM_H_
