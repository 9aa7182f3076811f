/*
 * Keeps every entry's bytes end to end in one buffer and finds an entry from two end offsets: its
 * own end, and the previous entry's end as its start. EndOffsets stores these ends in 32-bit words
 * until one reaches bit 31, then copies them all into 64-bit words. The top bit of each word marks
 * an entry read from the base list instead, and such an entry adds no bytes to the buffer.
 */
#include "hex_text_list.h"

namespace tavrik {

void HexTextList::EndOffsets::Reserve(std::size_t entries, std::uint64_t largest) {
  // Widening here rather than on a later push puts the reservation into the buffer that will
  // actually be filled.
  if (!wide_ && largest >= kNarrowBaseFlag) Widen();
  if (wide_) {
    wide_ends_.Reserve(entries);
  } else {
    narrow_ends_.Reserve(entries);
  }
}

void HexTextList::EndOffsets::PushBack(std::uint64_t end, bool base_entry) {
  if (!wide_ && end >= kNarrowBaseFlag) Widen();
  const std::uint64_t value = end | (base_entry ? BaseFlag() : 0);
  if (wide_) {
    wide_ends_.PushBack(value);
  } else {
    narrow_ends_.PushBack(static_cast<std::uint32_t>(value));
  }
}

void HexTextList::EndOffsets::Widen() {
  wide_ends_.Reserve(narrow_ends_.size());
  for (std::size_t i = 0; i < narrow_ends_.size(); ++i) {
    const std::uint64_t end = narrow_ends_[i];
    // The mark moves from bit 31 to bit 63 while the offset bits below it are copied unchanged.
    wide_ends_.PushBack((end & ~kNarrowBaseFlag) | (end & kNarrowBaseFlag ? kWideBaseFlag : 0));
  }
  narrow_ends_.Clear();
  wide_ = true;
}

void HexTextList::EndOffsets::Clear() {
  narrow_ends_.Clear();
  wide_ends_.Clear();
  wide_ = false;
}

std::span<const std::uint8_t> HexTextList::Bytes(std::size_t index) const {
  if (index >= ends_.size()) return {};
  const std::uint64_t flag = ends_.BaseFlag();
  const std::uint64_t end = ends_[index];
  if (end & flag) return base_->Bytes(index);
  // A base entry's end is bytes_.size() at the time it was pushed, so it still serves as the next
  // entry's start. For example, Append {a,b}, AppendBaseEntry, Append {c} gives ends 2, 2|flag and
  // 3, and entry 2 spans [2, 3).
  const std::uint64_t begin = index == 0 ? 0 : ends_[index - 1] & ~flag;
  return std::span<const std::uint8_t>(bytes_.data() + begin, static_cast<std::size_t>(end - begin));
}

void HexTextList::Append(std::span<const std::uint8_t> entry) {
  bytes_.Append(entry);
  ends_.PushBack(bytes_.size(), false);
  total_bytes_ += entry.size();
}

void HexTextList::AppendBaseEntry() {
  // size() before the push is the index the new entry gets; base_ must be set.
  total_bytes_ += base_->Bytes(size()).size();
  ends_.PushBack(bytes_.size(), true);
}

void HexTextList::Reserve(std::size_t entries, std::uint64_t bytes) {
  bytes_.Reserve(static_cast<std::size_t>(bytes));
  // The largest end offset equals the total bytes, so this decides whether the ends start out
  // wide.
  ends_.Reserve(entries, bytes);
}

void HexTextList::Clear() {
  // Give the memory back: a large capture's lists must not outlive it.
  bytes_.Clear();
  ends_.Clear();
  total_bytes_ = 0;
}

}  // namespace tavrik
