// LargeBufferAllocator: the allocator of the lists that hold a whole
// capture. A list is reserved once for the largest capture of its file's
// size, so most of what it reserves is never used: a large reservation is
// mapped without being charged to the machine's memory until written, and
// in huge pages where the system offers them, so that filling it takes a
// page fault per 2 MiB rather than per 4 KiB (on some virtual machines a
// fault costs as much as reading the bytes). Small ones come from the heap.
#ifndef TAVRIK_DECODER_LARGE_BUFFER_ALLOCATOR_H_
#define TAVRIK_DECODER_LARGE_BUFFER_ALLOCATOR_H_

#include <cstddef>
#include <new>

namespace tavrik {

// Raw memory for LargeBufferAllocator; throws std::bad_alloc.
void* AllocateLargeBuffer(std::size_t bytes);
void FreeLargeBuffer(void* memory, std::size_t bytes) noexcept;

template <typename T>
class LargeBufferAllocator {
 public:
  using value_type = T;

  LargeBufferAllocator() = default;
  template <typename U>
  LargeBufferAllocator(const LargeBufferAllocator<U>&) noexcept {}

  T* allocate(std::size_t count) {
    if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
    return static_cast<T*>(AllocateLargeBuffer(count * sizeof(T)));
  }
  void deallocate(T* memory, std::size_t count) noexcept { FreeLargeBuffer(memory, count * sizeof(T)); }

  template <typename U>
  bool operator==(const LargeBufferAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace tavrik

#endif  // TAVRIK_DECODER_LARGE_BUFFER_ALLOCATOR_H_
