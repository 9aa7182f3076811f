#include "cli/text_form.h"

#include <charconv>

#include "decoder/decoder_error.h"
#include "decoder/presenter/slot_texts.h"

namespace tavrik::cli {

FieldTexts FirstFieldTexts() {
  DisplaySlots slots;
  FieldTexts texts;
  for (std::size_t i = 0; i < kTelemetryFieldCount; ++i) {
    texts[i] = FieldSlot(slots, static_cast<TelemetryField>(i)).text;
  }
  return texts;
}

TextForm::TextForm(const DateTimeFormat& format, IncomingTexts incoming)
    : format_(format), incoming_(std::move(incoming)) {
  slots_.RxDateText.text.clear();  // Open empties it
}

void TextForm::TakeIncomingTexts() {
  const FieldTexts incoming = incoming_();
  for (std::size_t i = 0; i < kTelemetryFieldCount; ++i) {
    if (!set_here_[i]) FieldSlot(slots_, static_cast<TelemetryField>(i)).text = incoming[i];
  }
  have_incoming_ = true;
}

bool TextForm::AppendFrame(std::string& out, const FrameRecord& record) {
  SetRxDateText(record.reception, format_, slots_.RxDateText.text);
  const std::size_t shown = FieldsShown(record.values);
  for (std::size_t i = shown; i < kTelemetryFieldCount && !have_incoming_; ++i) {
    if (!set_here_[i]) TakeIncomingTexts();
  }
  bool complete = true;
  try {
    SetFieldSlots(record.values, format_, slots_);
  } catch (const DecoderError&) {
    complete = false;
  }
  for (std::size_t i = 0; i < shown; ++i) set_here_[i] = true;

  char number[12];
  out += "Frame ";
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

FieldTexts TextForm::TextsAfter(const FieldTexts& before) const {
  FieldTexts after = before;
  for (std::size_t i = 0; i < kTelemetryFieldCount; ++i) {
    if (set_here_[i]) after[i] = FieldSlot(slots_, static_cast<TelemetryField>(i)).text;
  }
  return after;
}

void AppendFileHeading(std::string& out, const std::string& path) {
  out += "File ";
  out += path;
  out += '\n';
}

}  // namespace tavrik::cli
