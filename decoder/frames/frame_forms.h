// The CSV and JSON Lines forms of frame records, as the command-line
// decoder prints them and the frames window exports them. The columns are
// the file, then the frame's values that have a column (frame_values.h);
// numbers use "." whatever the locale, times are ISO 8601 UTC, and a value
// that cannot be read is an empty CSV field or a JSON null. Rows are
// appended to a caller's buffer, with no text made per value: a capture
// has millions of frames.
//
// CSV (RFC 4180): a header row of the column names, then one row per
// frame, CR LF after each; a field holding a comma, a quote, CR or LF is
// quoted, its quotes doubled.
// JSON Lines: one object per frame, alone on its line, named by the column
// names in their order; texts are JSON strings (UTF-8 kept, bytes that are
// not UTF-8 replaced by U+FFFD).
#ifndef TAVRIK_DECODER_FRAMES_FRAME_FORMS_H_
#define TAVRIK_DECODER_FRAMES_FRAME_FORMS_H_

#include <string>
#include <string_view>

#include "decoder/frames/frame_record.h"
#include "decoder/frames/frame_values.h"

namespace tavrik {

// The first column, the file's name.
inline constexpr std::string_view kFileColumn = "file";
// The columns after it: the frame values that have a column, in their order.
inline constexpr auto kFormColumns = FrameValuesWith<&ShownAs::column>();

// `text` as a CSV field: quoted when it needs to be.
std::string CsvField(std::string_view text);
void AppendCsvHeader(std::string& out);
// `file_field` is the file's CsvField, made once per file.
void AppendCsvRow(std::string& out, std::string_view file_field, const FrameRecord& record);

// `text` as a JSON string, quotes included.
std::string JsonString(std::string_view text);
// `file_string` is the file's JsonString, made once per file.
void AppendJsonLine(std::string& out, std::string_view file_string, const FrameRecord& record);

}  // namespace tavrik

#endif  // TAVRIK_DECODER_FRAMES_FRAME_FORMS_H_
