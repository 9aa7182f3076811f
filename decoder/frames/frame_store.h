// FrameStore: the frames that a window, an export or a summary goes
// through: how many there are, the record of any one of them and its
// bytes, and a notice to listeners when frames are added or changed, or
// when the store's frames are replaced as a whole. An opened capture is one
// store; any other source of frames plugs in the same way.
//
// A store and its listeners live on one thread. Frame numbers count from
// 1, in the store's own order.
#ifndef TAVRIK_DECODER_FRAMES_FRAME_STORE_H_
#define TAVRIK_DECODER_FRAMES_FRAME_STORE_H_

#include <cstdint>
#include <string>
#include <vector>

#include "decoder/frames/frame_record.h"

namespace tavrik {

class FrameStoreListener {
 public:
  virtual ~FrameStoreListener() = default;
  // Frames `first` to FrameCount() are new, or their records have changed
  // (a reception time that came after its frame).
  virtual void FramesChanged(std::int32_t first) = 0;
  // Every frame may be another: the store was emptied or refilled.
  virtual void FramesReplaced() = 0;
};

class FrameStore {
 public:
  FrameStore() = default;
  FrameStore(const FrameStore&) = delete;
  FrameStore& operator=(const FrameStore&) = delete;
  virtual ~FrameStore() = default;

  virtual std::int32_t FrameCount() const = 0;
  // Frame `number`, 1 to FrameCount().
  virtual FrameRecord Frame(std::int32_t number) const = 0;
  // The bytes of frame `number` as it was sent, KISS escapes removed; empty
  // for a store that holds only the frames' values.
  virtual std::vector<std::uint8_t> FrameBytes(std::int32_t number) const = 0;
  // Where the frames come from, as the CSV and JSON "file" column gives it:
  // a capture's path, a recording's, or a server's address.
  virtual const std::string& SourceName() const = 0;

  // `listener` must stay until it is removed; listening does not change
  // the frames, so a read-only store takes listeners too.
  void AddListener(FrameStoreListener& listener) const;
  void RemoveListener(FrameStoreListener& listener) const;

 protected:
  void NotifyChanged(std::int32_t first) const;
  void NotifyReplaced() const;

 private:
  mutable std::vector<FrameStoreListener*> listeners_;
};

}  // namespace tavrik

#endif  // TAVRIK_DECODER_FRAMES_FRAME_STORE_H_
