// LargeBuffer: a growable array of plain values for the lists that hold a
// whole capture. A list is reserved once for the largest capture of its
// file's size, so most of what it reserves is never used: a large
// reservation is mapped without being charged to the machine's memory
// until written, and in huge pages where the system offers them, so that
// filling it takes a page fault per 2 MiB rather than per 4 KiB (on some
// virtual machines a fault costs as much as reading the bytes). Values are
// appended without being zeroed first. Small reservations come from the
// heap.
#ifndef TAVRIK_DECODER_CAPTURE_LARGE_BUFFER_H_
#define TAVRIK_DECODER_CAPTURE_LARGE_BUFFER_H_

#include <cstddef>
#include <cstring>
#include <span>
#include <type_traits>
#include <algorithm>

namespace tavrik {

// Raw memory for LargeBuffer; throws std::bad_alloc.
void* AllocateLargeBuffer(std::size_t bytes);
void FreeLargeBuffer(void* memory, std::size_t bytes) noexcept;

template <typename T>
class LargeBuffer {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  LargeBuffer() = default;
  LargeBuffer(const LargeBuffer&) = delete;
  LargeBuffer& operator=(const LargeBuffer&) = delete;
  ~LargeBuffer() { Release(); }

  std::size_t size() const { return size_; }
  const T* data() const { return data_; }
  const T& operator[](std::size_t i) const { return data_[i]; }

  // Makes room for `count` values in all.
  void Reserve(std::size_t count) {
    if (count > capacity_) MoveTo(count);
  }

  void PushBack(T value) {
    if (size_ == capacity_) MoveTo(capacity_ < 16 ? 16 : 2 * capacity_);
    data_[size_++] = value;
  }

  void Append(std::span<const T> values) {
    if (values.empty()) return;
    if (values.size() > capacity_ - size_) {
      MoveTo(std::max(size_ + values.size(), 2 * capacity_));
    }
    std::memcpy(data_ + size_, values.data(), values.size() * sizeof(T));
    size_ += values.size();
  }

  // Empties the buffer and gives its memory back.
  void Clear() {
    Release();
    data_ = nullptr;
    size_ = capacity_ = 0;
  }

 private:
  void MoveTo(std::size_t capacity) {
    T* const moved = static_cast<T*>(AllocateLargeBuffer(capacity * sizeof(T)));
    if (size_ > 0) std::memcpy(moved, data_, size_ * sizeof(T));
    Release();
    data_ = moved;
    capacity_ = capacity;
  }
  void Release() {
    if (data_ != nullptr) FreeLargeBuffer(data_, capacity_ * sizeof(T));
  }

  T* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace tavrik

#endif  // TAVRIK_DECODER_CAPTURE_LARGE_BUFFER_H_
