// FrameList: a frame store that holds the records it is given, for tests
// of whatever shows a store's frames without a capture behind it.
#ifndef TAVRIK_TESTING_FRAME_LIST_H_
#define TAVRIK_TESTING_FRAME_LIST_H_

#include <span>
#include <string>
#include <vector>

#include "decoder/frames/frame_store.h"

namespace tavrik::testing {

class FrameList : public FrameStore {
 public:
  explicit FrameList(std::string source_name = "frames.kss") : source_name_(std::move(source_name)) {}

  // Adds `records` after the frames there are, numbered on from them, and
  // tells the listeners.
  void Append(std::span<const FrameRecord> records);
  // Makes `records` the frames, numbered from 1, and tells the listeners.
  void Replace(std::vector<FrameRecord> records);

  std::int32_t FrameCount() const override { return static_cast<std::int32_t>(records_.size()); }
  FrameRecord Frame(std::int32_t number) const override {
    return records_[static_cast<std::size_t>(number - 1)];
  }
  // Values only: no bytes.
  std::vector<std::uint8_t> FrameBytes(std::int32_t) const override { return {}; }
  const std::string& SourceName() const override { return source_name_; }

 private:
  std::string source_name_;
  std::vector<FrameRecord> records_;
};

}  // namespace tavrik::testing

#endif  // TAVRIK_TESTING_FRAME_LIST_H_
