/*
 * Stores the entries back to back in bytes_ and each entry's end offset in narrow_ends_. Once the
 * total passes what 32 bits hold, the offsets move to wide_ends_: Widen copies them over once and
 * releases the narrow list.
 */
#include "decoder/capture/hex_text_list.h"

#include <limits>

namespace tavrik {
namespace {

constexpr std::uint64_t kNarrowLimit = std::numeric_limits<std::uint32_t>::max();

}  // namespace

std::span<const std::uint8_t> HexTextList::Bytes(std::size_t index) const {
  if (index >= size()) return {};
  // Entries {16 2A}, {} and {C0} give ends 2, 2 and 3, so entry 1 is [2, 2) and reads as empty.
  const std::uint64_t begin = index == 0 ? 0 : End(index - 1);
  return {bytes_.data() + begin, static_cast<std::size_t>(End(index) - begin)};
}

void HexTextList::Append(std::span<const std::uint8_t> entry) {
  bytes_.Append(entry);
  // Widening before the push keeps the new end from being cut to 32 bits.
  if (!wide_ && bytes_.size() > kNarrowLimit) Widen();
  if (wide_) {
    wide_ends_.PushBack(bytes_.size());
  } else {
    narrow_ends_.PushBack(static_cast<std::uint32_t>(bytes_.size()));
  }
}

void HexTextList::Widen() {
  wide_ends_.Reserve(narrow_ends_.size());
  for (std::size_t i = 0; i < narrow_ends_.size(); ++i) wide_ends_.PushBack(narrow_ends_[i]);
  narrow_ends_.Clear();
  wide_ = true;
}

void HexTextList::Reserve(std::size_t entries, std::uint64_t bytes) {
  bytes_.Reserve(static_cast<std::size_t>(bytes));
  if (!wide_ && bytes > kNarrowLimit) Widen();
  if (wide_) {
    wide_ends_.Reserve(entries);
  } else {
    narrow_ends_.Reserve(entries);
  }
}

}  // namespace tavrik
