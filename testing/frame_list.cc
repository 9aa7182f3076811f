/*
 * Keeps the given records in a vector and numbers them by position from 1, so Frame(n) reads index
 * n - 1.
 */
#include "testing/frame_list.h"

namespace tavrik::testing {

void FrameList::Append(std::span<const FrameRecord> records) {
  // This is the first new number: after three frames it is 4, and it goes to NotifyChanged.
  const std::int32_t first = FrameCount() + 1;
  for (const FrameRecord& record : records) {
    records_.push_back(record);
    records_.back().number = FrameCount();
  }
  NotifyChanged(first);
}

void FrameList::Replace(std::vector<FrameRecord> records) {
  records_ = std::move(records);
  for (std::size_t i = 0; i < records_.size(); ++i) records_[i].number = static_cast<std::int32_t>(i + 1);
  NotifyReplaced();
}

}  // namespace tavrik::testing
