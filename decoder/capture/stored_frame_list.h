// StoredFrameList: the telemetry frames of a capture as they are stored in
// it, still KISS-escaped, without holding their bytes twice. A capture
// program escapes a frame in the one regular way (FEND as FESC TFEND, FESC
// as FESC TFESC), so a frame stored like that is the escaping of its
// un-escaped bytes, which the list of un-escaped frames holds already: it
// is given from there when asked for. Only a frame stored some other way
// (a FESC before any other byte, or at the end) keeps its stored bytes.
#ifndef TAVRIK_DECODER_CAPTURE_STORED_FRAME_LIST_H_
#define TAVRIK_DECODER_CAPTURE_STORED_FRAME_LIST_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "decoder/capture/hex_text.h"
#include "decoder/capture/hex_text_list.h"
#include "decoder/capture/large_buffer.h"

namespace tavrik {

class StoredFrameList {
 public:
  // `unescaped` must outlive the list, and get entry i before this list
  // gets its entry i.
  explicit StoredFrameList(const HexTextList& unescaped) : unescaped_(unescaped) {}
  StoredFrameList(const StoredFrameList&) = delete;
  StoredFrameList& operator=(const StoredFrameList&) = delete;

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  // Entry `index` as stored; empty past the end.
  std::vector<std::uint8_t> Bytes(std::size_t index) const;
  HexText Text(std::size_t index) const { return ToHexText(Bytes(index)); }

  // Adds the next frame, whose un-escaped bytes are the unescaped list's
  // entry size(): `stored` as it was read, kept only when it is not the
  // regular escaping of those bytes.
  void Append(std::span<const std::uint8_t> stored, bool regular_escaping);

 private:
  const HexTextList& unescaped_;
  std::size_t size_ = 0;
  HexTextList irregular_;                   // the frames stored some other way
  LargeBuffer<std::uint32_t> irregular_at_;  // and their indices, rising
};

}  // namespace tavrik

#endif  // TAVRIK_DECODER_CAPTURE_STORED_FRAME_LIST_H_
