/*
 * Gives a frame's stored bytes by KISS-escaping the unescaped list's entry. The exception is a
 * frame whose index is in irregular_at_: the same position in irregular_ holds its bytes exactly
 * as they were read.
 */
#include "decoder/capture/stored_frame_list.h"

#include <algorithm>

#include "decoder/capture/capture_records.h"

namespace tavrik {

std::vector<std::uint8_t> StoredFrameList::Bytes(std::size_t index) const {
  if (index >= size_) return {};
  const std::uint32_t* const begin = irregular_at_.data();
  const std::uint32_t* const end = begin + irregular_at_.size();
  // The binary search relies on Append pushing indices in rising order.
  const std::uint32_t* const found = std::lower_bound(begin, end, index);
  if (found != end && *found == index) {
    const std::span<const std::uint8_t> stored = irregular_.Bytes(static_cast<std::size_t>(found - begin));
    return {stored.begin(), stored.end()};
  }
  return KissEscape(unescaped_.Bytes(index));
}

void StoredFrameList::Append(std::span<const std::uint8_t> stored, bool regular_escaping) {
  if (!regular_escaping) {
    irregular_.Append(stored);
    irregular_at_.PushBack(static_cast<std::uint32_t>(size_));
  }
  ++size_;
}

}  // namespace tavrik
