/*
 * Fills the reused display slots from one frame record, then appends a "Frame N" line, the
 * reception time line and one line per telemetry field.
 */
#include "cli/text_form.h"

#include <charconv>

#include "decoder/decoder_error.h"
#include "decoder/presenter/slot_texts.h"

namespace tavrik::cli {

bool TextForm::AppendFrame(std::string& out, const FrameRecord& record) {
  SetRxDateText(record.reception, format_, slots_.RxDateText.text);
  bool complete = true;
  try {
    SetFieldSlots(record.values, format_, slots_);
  } catch (const DecoderError&) {
    complete = false;
  }

  char number[12];
  out += "Frame ";
  // to_chars writes no terminator, so only the characters up to its returned end are appended.
  out.append(number, std::to_chars(number, number + sizeof number, record.number).ptr);
  out += '\n';
  out += slots_.RxDateText.text;
  out += '\n';
  for (std::size_t i = 0; i < kTelemetryFieldCount; ++i) {
    out += FieldSlot(slots_, static_cast<TelemetryField>(i)).text;
    out += '\n';
  }
  return complete;
}

void AppendFileHeading(std::string& out, const std::string& path) {
  out += "File ";
  out += path;
  out += '\n';
}

}  // namespace tavrik::cli
