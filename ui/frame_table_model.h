// FrameTableModel: the frames of a frame store as a table, one row per
// telemetry frame and one column per frame value with a heading. A cell is
// formatted from the store's frame record when it is asked for, its own
// column alone, and no object is kept per row beyond the last one decoded
// (the cells of a row are painted one after the other), so that millions
// of frames scroll smoothly; sorting keeps one permutation of the frame
// numbers. The reception time is the frame's own, the one the main window
// shows for it, and the clock offset is measured against it, as the CSV
// form has them; all times are ISO 8601
// UTC. A value that cannot be read is an empty cell, and the row of a frame
// with a field that cannot be read is tinted, as is the row of a frame whose
// clock offset jumps off the clock's course (PassSummary::clock_jumps).
#ifndef TAVRIK_UI_FRAME_TABLE_MODEL_H_
#define TAVRIK_UI_FRAME_TABLE_MODEL_H_

#include <QAbstractTableModel>
#include <QColor>
#include <cstdint>
#include <optional>
#include <vector>

#include "decoder/frames/frame_store.h"
#include "decoder/frames/frame_values.h"

class FrameTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // The columns: the frame values with a heading, in their order
  // (frame_values.h).
  static constexpr auto kColumns = tavrik::FrameValuesWith<&tavrik::ShownAs::heading>();
  static constexpr int kColumnCount = static_cast<int>(kColumns.size());
  // Names for the columns that code picks out; every column below
  // kColumnCount is one, named or not (tavrik::IndexOf finds it).
  static constexpr int kFrame =
      static_cast<int>(tavrik::IndexOf(kColumns, tavrik::DerivedValue::kFrameNumber));
  static constexpr int kReception =
      static_cast<int>(tavrik::IndexOf(kColumns, tavrik::DerivedValue::kReceptionTime));
  static constexpr int kOnboard =
      static_cast<int>(tavrik::IndexOf(kColumns, tavrik::DerivedValue::kOnboardMoment));
  static constexpr int kBattery =
      static_cast<int>(tavrik::IndexOf(kColumns, tavrik::TelemetryField::kBatteryVoltage));
  static constexpr int kSolarCurrent =
      static_cast<int>(tavrik::IndexOf(kColumns, tavrik::TelemetryField::kSolarCurrent));
  static constexpr int kPaTemperature =
      static_cast<int>(tavrik::IndexOf(kColumns, tavrik::TelemetryField::kPaTemperature));
  static constexpr int kClockOffset =
      static_cast<int>(tavrik::IndexOf(kColumns, tavrik::DerivedValue::kClockOffset));

  // The tints of a row with a field that cannot be read (red) and of a row
  // whose clock offset jumps (amber): partly transparent, so that each
  // darkens a light base and lightens a dark one and the palette's text
  // stays legible on it.
  static inline const QColor kUnreadableTint{230, 60, 30, 72};
  static inline const QColor kClockJumpTint{255, 170, 0, 96};

  // `frames` must outlive the model. The model starts empty.
  explicit FrameTableModel(const tavrik::FrameStore& frames, QObject* parent = nullptr);

  // The store's frames afresh, in capture order.
  void Reload();
  // Rows for the frames the store has taken since (a live reception), each
  // where the present sorting puts it.
  void Grow();
  // No rows, until the next Reload.
  void Clear();
  // The frames whose clock offset jumps, in capture order, as the pass
  // summary of the store's frames found them.
  void SetClockJumps(std::vector<std::int32_t> frames);

  std::int32_t FrameAt(int row) const;
  // The row showing frame `frame`; -1 when no row does.
  int RowOf(std::int32_t frame) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // Stable: frames of equal values stay in capture order, and those without
  // a value come last either way.
  void sort(int column, Qt::SortOrder order) override;

  // The text of `column` for `record`; empty when its value cannot be read.
  static QString CellText(const tavrik::FrameRecord& record, int column);

 private:
  void Reset(std::int32_t frame_count);
  bool InCaptureOrder() const {
    return sort_column_ == kFrame && sort_order_ == Qt::AscendingOrder;
  }
  // Fills frames_ in the present sorting's order.
  void SortFrames();
  // The record of `frame`, decoded once for all the cells of its row.
  const tavrik::FrameRecord& Record(std::int32_t frame) const;

  const tavrik::FrameStore& store_;
  std::int32_t frame_count_ = 0;
  int sort_column_ = kFrame;
  Qt::SortOrder sort_order_ = Qt::AscendingOrder;
  // The frame of each row unless in capture order.
  std::vector<std::int32_t> frames_;
  std::vector<std::int32_t> clock_jumps_;  // in capture order
  mutable std::optional<tavrik::FrameRecord> last_record_;
};

#endif  // TAVRIK_UI_FRAME_TABLE_MODEL_H_
