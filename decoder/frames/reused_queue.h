// ReusedQueue: first in, first out, in one buffer that is reused, for the
// few items that wait while a capture streams by (frames and timestamp
// records waiting for their partner). What was taken out is dropped once
// it is half of what the buffer holds, so the buffer neither grows without
// end nor is allocated anew for each item.
#ifndef TAVRIK_DECODER_FRAMES_REUSED_QUEUE_H_
#define TAVRIK_DECODER_FRAMES_REUSED_QUEUE_H_

#include <cstddef>
#include <vector>

namespace tavrik {

template <typename T>
class ReusedQueue {
 public:
  bool empty() const { return head_ == items_.size(); }
  // Precondition for front and pop_front: not empty.
  T& front() { return items_[head_]; }
  void push_back(const T& item) { items_.push_back(item); }
  T& emplace_back() { return items_.emplace_back(); }
  void pop_front() {
    if (++head_ == items_.size()) {
      clear();
    } else if (head_ >= 64 && 2 * head_ >= items_.size()) {
      items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
      head_ = 0;
    }
  }
  void clear() {
    items_.clear();
    head_ = 0;
  }

 private:
  std::vector<T> items_;
  std::size_t head_ = 0;
};

}  // namespace tavrik

#endif  // TAVRIK_DECODER_FRAMES_REUSED_QUEUE_H_
