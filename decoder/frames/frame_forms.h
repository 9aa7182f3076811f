// The CSV and JSON Lines forms of frame records, as the command-line
// decoder prints them and the frames window exports them. The columns are
// the file, then the frame's values; numbers use "." whatever the locale,
// times are ISO 8601 UTC, and a value that cannot be read is an empty CSV
// field or a JSON null. Rows are appended to a caller's buffer, with no
// text made per value: a capture has millions of frames.
//
// CSV (RFC 4180): a header row of the column names, then one row per
// frame, CR LF after each; a field holding a comma, a quote, CR or LF is
// quoted, its quotes doubled.
// JSON Lines: one object per frame, alone on its line, named by the column
// names in their order; texts are JSON strings (UTF-8 kept, bytes that are
// not UTF-8 replaced by U+FFFD).
#ifndef TAVRIK_DECODER_FRAMES_FRAME_FORMS_H_
#define TAVRIK_DECODER_FRAMES_FRAME_FORMS_H_

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "decoder/frames/frame_record.h"

namespace tavrik {

enum class ColumnKind { kText, kNumber };

struct FrameColumn {
  std::string_view name;
  ColumnKind kind;
};

inline constexpr std::array<FrameColumn, 10> kFrameColumns = {{
    {"file", ColumnKind::kText},
    {"frame", ColumnKind::kNumber},
    // ISO 8601 UTC with milliseconds, or a text record's own text when it
    // does not read as a UTC date and time.
    {"reception_time", ColumnKind::kText},
    {"onboard_time", ColumnKind::kText},  // ISO 8601 UTC
    {"onboard_ms", ColumnKind::kNumber},
    {"battery_v", ColumnKind::kNumber},  // 3 decimals
    {"system_current_ma", ColumnKind::kNumber},
    {"solar_current_ma", ColumnKind::kNumber},
    {"pa_temperature_c", ColumnKind::kNumber},  // 1 decimal
    // The on-board time with its milliseconds minus the reception time,
    // in seconds with 3 decimals.
    {"onboard_clock_offset_s", ColumnKind::kNumber},
}};

// The values of one frame's columns after "file", formatted once into the
// object's own storage.
class FrameColumnValues {
 public:
  explicit FrameColumnValues(const FrameRecord& record);
  FrameColumnValues(const FrameColumnValues&) = delete;
  FrameColumnValues& operator=(const FrameColumnValues&) = delete;

  // Column `column` (1 for "frame" up to the last); nothing for a value
  // that cannot be read. Valid as long as the object.
  std::optional<std::string_view> operator[](std::size_t column) const;

  // True when `column` holds text from the capture (a text timestamp
  // record's own text), which may need quoting or escaping; every other
  // value is plain ASCII without commas or quotes.
  bool HoldsCaptureText(std::size_t column) const { return column == capture_text_column_; }

  static constexpr std::size_t kStorageSize = 256;  // the longest row's values

 private:
  char storage_[kStorageSize];
  std::array<std::size_t, kFrameColumns.size()> begin_{};
  std::array<std::size_t, kFrameColumns.size()> end_{};
  std::array<bool, kFrameColumns.size()> present_{};
  std::size_t capture_text_column_ = 0;  // 0: none
};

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
