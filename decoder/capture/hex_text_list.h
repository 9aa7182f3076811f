// HexTextList: an ordered list of byte sequences, indexed from 0, whose
// entries read as HexText. A capture of many megabytes yields millions of
// short entries, so the bytes of all entries share one buffer, sized once
// by Reserve, with 4-byte end offsets while they fit. Reading an index past
// the end gives the empty sequence.
#ifndef TAVRIK_DECODER_CAPTURE_HEX_TEXT_LIST_H_
#define TAVRIK_DECODER_CAPTURE_HEX_TEXT_LIST_H_

#include <cstddef>
#include <cstdint>
#include <span>

#include "decoder/capture/hex_text.h"
#include "decoder/capture/large_buffer.h"

namespace tavrik {

class HexTextList {
 public:
  HexTextList() = default;
  HexTextList(const HexTextList&) = delete;
  HexTextList& operator=(const HexTextList&) = delete;

  std::size_t size() const { return wide_ ? wide_ends_.size() : narrow_ends_.size(); }
  bool empty() const { return size() == 0; }

  // Entry `index` as bytes; empty past the end. The span stays valid until
  // the list is next changed.
  std::span<const std::uint8_t> Bytes(std::size_t index) const;

  // Entry `index` as HexText; the empty text past the end.
  HexText Text(std::size_t index) const { return ToHexText(Bytes(index)); }

  void Append(std::span<const std::uint8_t> entry);

  // Makes room for `entries` entries of `bytes` bytes in all, so that
  // appending up to that much moves nothing. Memory is only reserved: a
  // page costs nothing until an entry lands on it.
  void Reserve(std::size_t entries, std::uint64_t bytes);

  std::uint64_t TotalBytes() const { return bytes_.size(); }

 private:
  std::uint64_t End(std::size_t index) const { return wide_ ? wide_ends_[index] : narrow_ends_[index]; }
  void Widen();  // from 32-bit to 64-bit end offsets

  LargeBuffer<std::uint8_t> bytes_;
  bool wide_ = false;
  LargeBuffer<std::uint32_t> narrow_ends_;  // entry i is bytes_[end(i-1), end(i))
  LargeBuffer<std::uint64_t> wide_ends_;
};

}  // namespace tavrik

#endif  // TAVRIK_DECODER_CAPTURE_HEX_TEXT_LIST_H_
