// HexTextList: an ordered list of byte sequences, indexed from 0, whose
// entries read as HexText. A capture of many megabytes yields millions of
// short entries, so the bytes of all entries share one buffer, sized once
// by Reserve, with 4-byte end offsets while they fit. A list may be made
// over a base list: its entry i can then be the base's entry i itself,
// stored once (a telemetry frame without escapes is the same stored and
// un-escaped). Reading an index past the end gives the empty sequence.
#ifndef TAVRIK_DECODER_HEX_TEXT_LIST_H_
#define TAVRIK_DECODER_HEX_TEXT_LIST_H_

#include <cstddef>
#include <cstdint>
#include <span>

#include "hex_text.h"
#include "large_buffer.h"

namespace tavrik {

class HexTextList {
 public:
  // `base`, when given, must outlive the list and be appended to before
  // it, so that it always holds entry i when this list gets it.
  explicit HexTextList(const HexTextList* base = nullptr) : base_(base) {}
  HexTextList(const HexTextList&) = delete;
  HexTextList& operator=(const HexTextList&) = delete;

  std::size_t size() const { return ends_.size(); }
  bool empty() const { return size() == 0; }

  // Entry `index` as bytes; empty past the end. The span stays valid until
  // the list (or its base) is next changed.
  std::span<const std::uint8_t> Bytes(std::size_t index) const;

  // Entry `index` as HexText; the empty text past the end.
  HexText Text(std::size_t index) const { return ToHexText(Bytes(index)); }

  void Append(std::span<const std::uint8_t> entry);

  // Appends the base's entry size() as this list's next entry.
  void AppendBaseEntry();

  // Makes room for `entries` entries of `bytes` bytes in all, so that
  // appending up to that much moves nothing. Memory is only reserved: a
  // page costs nothing until an entry lands on it.
  void Reserve(std::size_t entries, std::uint64_t bytes);

  // Empties the list and gives its memory back.
  void Clear();

  // The bytes of all entries, those shared with the base included.
  std::uint64_t TotalBytes() const { return total_bytes_; }

 private:
  // End offsets into bytes_, 32 bits wide until an offset needs more. The
  // top bit marks an entry that is the base's.
  class EndOffsets {
   public:
    std::size_t size() const { return wide_ ? wide_ends_.size() : narrow_ends_.size(); }
    std::uint64_t operator[](std::size_t i) const { return wide_ ? wide_ends_[i] : narrow_ends_[i]; }
    void Reserve(std::size_t entries, std::uint64_t largest);
    void PushBack(std::uint64_t end, bool base_entry);
    void Clear();
    std::uint64_t BaseFlag() const { return wide_ ? kWideBaseFlag : kNarrowBaseFlag; }

   private:
    static constexpr std::uint64_t kNarrowBaseFlag = std::uint64_t{1} << 31;
    static constexpr std::uint64_t kWideBaseFlag = std::uint64_t{1} << 63;
    void Widen();

    bool wide_ = false;
    LargeBuffer<std::uint32_t> narrow_ends_;
    LargeBuffer<std::uint64_t> wide_ends_;
  };

  const HexTextList* base_;
  LargeBuffer<std::uint8_t> bytes_;
  EndOffsets ends_;
  std::uint64_t total_bytes_ = 0;
};

}  // namespace tavrik

#endif  // TAVRIK_DECODER_HEX_TEXT_LIST_H_
