/*
 * Shows the frames of a store as table rows, each cell formatted from a frame record only when the
 * view asks for it. A row maps to its frame in one of two ways. In capture order (frame column,
 * ascending) row r is frame r + 1 and no table is kept. In any other order `frames_` holds a
 * stable-sorted permutation of the frame numbers, keyed on each frame's raw value in the sort
 * column. `Reset` drops the permutation and the cached record, and `Grow` adds rows for new frames
 * where the present sorting puts them. `sort` saves the frames behind persistent indexes before
 * re-sorting and then moves those indexes to the frames' new rows.
 */
#include "frame_table_model.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <string_view>
#include <utility>

namespace {

using tavrik::FrameRecord;

// What a column sorts by; nothing for a value that cannot be read.
std::optional<std::int64_t> SortKey(const FrameRecord& record, int column) {
  // `column` must lie in [0, kColumnCount); nothing here checks it.
  return tavrik::RawValue(record, FrameTableModel::kColumns[static_cast<std::size_t>(column)]);
}

// Whether a frame of sort key `a` comes before one of `b`: the frames
// without a value last whichever the order.
bool KeyBefore(const std::optional<std::int64_t>& a, const std::optional<std::int64_t>& b,
               bool ascending) {
  // When either key is empty, this is true only for a value before an empty key, so valued frames
  // come first in both orders. Two empty keys give false both ways and keep their order.
  if (!a || !b) return a.has_value() && !b.has_value();
  // Descending order swaps the operands instead of negating the result, so equal keys stay "not
  // before" each other and the stable sort keeps them in capture order.
  return ascending ? *a < *b : *b < *a;
}

}  // namespace

FrameTableModel::FrameTableModel(const tavrik::FrameStore& frames, QObject* parent)
    : QAbstractTableModel(parent), store_(frames) {}

void FrameTableModel::Reload() { Reset(store_.FrameCount()); }

void FrameTableModel::Clear() { Reset(0); }

const FrameRecord& FrameTableModel::Record(std::int32_t frame) const {
  // The cache is matched on the record's frame number, so the successive cells of one row decode
  // the frame once and a row change decodes again.
  if (!last_record_ || last_record_->number != frame) last_record_ = store_.Frame(frame);
  return *last_record_;
}

void FrameTableModel::Reset(std::int32_t frame_count) {
  beginResetModel();
  // The store may have new contents under the same frame number, so the cached record could be
  // stale.
  last_record_.reset();
  frame_count_ = frame_count;
  // Back to capture order, so the permutation is not needed; the view's sort indicator is not
  // touched here.
  sort_column_ = kFrame;
  sort_order_ = Qt::AscendingOrder;
  frames_.clear();
  // The permutation can hold one entry per frame, so its memory is released, not just emptied.
  frames_.shrink_to_fit();
  endResetModel();
}

void FrameTableModel::Grow() {
  const std::int32_t frame_count = store_.FrameCount();
  // Nothing to add when the store has no frames past the rows already shown.
  if (frame_count <= frame_count_) return;
  if (InCaptureOrder()) {
    // New frames append at the end: with 10 rows and 13 stored frames, rows 10 to 12 are inserted.
    beginInsertRows({}, frame_count_, frame_count - 1);
    frame_count_ = frame_count;
    endInsertRows();
    return;
  }
  // After every frame of an equal key, where the stable sort puts a later
  // frame; a search costs a few frames' decoding.
  const bool ascending = sort_order_ == Qt::AscendingOrder;
  // One frame at a time with its own insert, so each search sees the frames inserted before it.
  while (frame_count_ < frame_count) {
    const std::int32_t frame = frame_count_ + 1;
    const std::optional<std::int64_t> key = SortKey(store_.Frame(frame), sort_column_);
    // `upper_bound` finds the first frame the new key comes before, which lands after all equal
    // keys. An empty key is never before anything, so it goes to the end.
    const auto place = std::upper_bound(
        frames_.begin(), frames_.end(), key,
        [this, ascending](const std::optional<std::int64_t>& new_key, std::int32_t other) {
          // Each comparison decodes the other frame from the store, about log2(n) decodes per new
          // frame.
          return KeyBefore(new_key, SortKey(store_.Frame(other), sort_column_), ascending);
        });
    const int row = static_cast<int>(place - frames_.begin());
    beginInsertRows({}, row, row);
    frames_.insert(place, frame);
    // Frame numbers start at 1, so after inserting frame `frame` the row count equals it.
    frame_count_ = frame;
    endInsertRows();
  }
}

void FrameTableModel::SetClockJumps(std::vector<std::int32_t> frames) {
  // `data` looks frames up in this list with `binary_search`, so it must be in ascending frame
  // order.
  clock_jumps_ = std::move(frames);
  if (frame_count_ > 0) {
    // Only with rows, since `index(-1, …)` would be invalid; only the tint role changes.
    emit dataChanged(index(0, 0), index(frame_count_ - 1, kColumnCount - 1),
                     {Qt::BackgroundRole});
  }
}

std::int32_t FrameTableModel::FrameAt(int row) const {
  // No range check: `row` must be a present row.
  return InCaptureOrder() ? row + 1 : frames_[static_cast<std::size_t>(row)];
}

int FrameTableModel::RowOf(std::int32_t frame) const {
  if (frame < 1 || frame > frame_count_) return -1;
  if (InCaptureOrder()) return frame - 1;
  // A linear search over the permutation, which holds each frame 1..frame_count_ once.
  return static_cast<int>(std::find(frames_.begin(), frames_.end(), frame) - frames_.begin());
}

int FrameTableModel::rowCount(const QModelIndex& parent) const {
  // A flat table: no item has children.
  return parent.isValid() ? 0 : frame_count_;
}

int FrameTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QString FrameTableModel::CellText(const FrameRecord& record, int column) {
  char text[tavrik::kValueTextMaxSize];
  const tavrik::ValueText value =
      tavrik::WriteValueText(record, kColumns[static_cast<std::size_t>(column)], text);
  // A null end means the value cannot be read, which shows as an empty cell.
  if (value.end == nullptr) return {};
  return QString::fromUtf8(text, value.end - text);
}

QVariant FrameTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  switch (role) {
    case Qt::DisplayRole:
      return CellText(Record(FrameAt(index.row())), index.column());
    case Qt::BackgroundRole:
      // An unreadable field takes precedence over a clock jump in the row's tint.
      if (!Record(FrameAt(index.row())).values.Complete()) return kUnreadableTint;
      if (std::binary_search(clock_jumps_.begin(), clock_jumps_.end(), FrameAt(index.row())))
        return kClockJumpTint;
      return {};
    case Qt::TextAlignmentRole:
      // UTC times align left; every other column holds numbers and aligns right.
      if (kColumns[static_cast<std::size_t>(index.column())].form == tavrik::ValueForm::kUtcTime) {
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
      }
      return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    default:
      return {};
  }
}

QVariant FrameTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= kColumnCount) {
    // Vertical headers, other roles and sections out of range fall back to the base class.
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  return QString::fromUtf8(kColumns[static_cast<std::size_t>(section)].shown.heading);
}

void FrameTableModel::SortFrames() {
  // The keys are made once, in frame order; the comparisons only look them up.
  std::vector<std::optional<std::int64_t>> keys(static_cast<std::size_t>(frame_count_));
  for (std::int32_t frame = 1; frame <= frame_count_; ++frame) {
    keys[static_cast<std::size_t>(frame - 1)] = SortKey(store_.Frame(frame), sort_column_);
  }
  frames_.resize(static_cast<std::size_t>(frame_count_));
  // The frames start in capture order (1, 2, 3, …), which `stable_sort` then keeps among equal
  // keys.
  std::iota(frames_.begin(), frames_.end(), 1);
  const bool ascending = sort_order_ == Qt::AscendingOrder;
  std::stable_sort(frames_.begin(), frames_.end(),
                   [&keys, ascending](std::int32_t a, std::int32_t b) {
                     return KeyBefore(keys[static_cast<std::size_t>(a - 1)],
                                      keys[static_cast<std::size_t>(b - 1)], ascending);
                   });
}

void FrameTableModel::sort(int column, Qt::SortOrder order) {
  if (column < 0 || column >= kColumnCount) return;
  // The view's persistent indexes, such as its current row, name rows, and rows move with the
  // sorting.
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  const QModelIndexList persistent = persistentIndexList();
  std::vector<std::int32_t> persistent_frames;
  // Frames are taken before the sort state changes, because `FrameAt` reads that state.
  for (const QModelIndex& index : persistent) persistent_frames.push_back(FrameAt(index.row()));

  sort_column_ = column;
  sort_order_ = order;
  // Capture order needs no permutation, so its memory is released.
  if (InCaptureOrder()) {
    frames_.clear();
    frames_.shrink_to_fit();
  } else {
    SortFrames();
  }

  QModelIndexList moved;
  for (std::size_t i = 0; i < persistent_frames.size(); ++i) {
    // Each saved frame gets its new row in the same column.
    moved << index(RowOf(persistent_frames[i]), persistent[static_cast<qsizetype>(i)].column());
  }
  changePersistentIndexList(persistent, moved);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
