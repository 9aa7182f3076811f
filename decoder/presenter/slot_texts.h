// The window's texts of a frame, formatted from its decoded values: the
// field slots, each as its row of the field table has it, and the reception
// time slot.
#ifndef TAVRIK_DECODER_PRESENTER_SLOT_TEXTS_H_
#define TAVRIK_DECODER_PRESENTER_SLOT_TEXTS_H_

#include <string>

#include "decoder/frames/date_time_text.h"
#include "decoder/presenter/display_slots.h"
#include "decoder/frames/reception_time.h"
#include "decoder/frames/telemetry_values.h"

namespace tavrik {

// The slot that shows `field`.
TextSlot& FieldSlot(DisplaySlots& slots, TelemetryField field);
const TextSlot& FieldSlot(const DisplaySlots& slots, TelemetryField field);

// Sets the texts of the field slots in the field table's order (on-board
// time, milliseconds, battery voltage, ...). At the first field without a
// value it empties that slot and the slots after it, so that no text of
// another frame is left beside this one's, and throws DecoderError
// "'$' is not a valid integer value".
void SetFieldSlots(const TelemetryValues& values, const DateTimeFormat& format, DisplaySlots& slots);

// The RxDateText of a reception time: " RX date: " and the date-time text of
// its whole seconds followed by " UTC" for a numeric record, " RX date: "
// and the 27 characters for a text record; empty for any other record, or
// none.
std::string RxDateText(const ReceptionTime& time, const DateTimeFormat& format);

// Makes `text` the RxDateText of `time`, reusing its storage.
void SetRxDateText(const ReceptionTime& time, const DateTimeFormat& format, std::string& text);

}  // namespace tavrik

#endif  // TAVRIK_DECODER_PRESENTER_SLOT_TEXTS_H_
