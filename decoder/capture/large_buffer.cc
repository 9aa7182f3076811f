#include "decoder/capture/large_buffer.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace tavrik {
namespace {

// Below this a reservation comes from the heap.
constexpr std::size_t kMappedFrom = std::size_t{4} << 20;
constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t MappedSize(std::size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }

}  // namespace

void* AllocateLargeBuffer(std::size_t bytes) {
  if (bytes < kMappedFrom) {
    void* memory = std::malloc(bytes == 0 ? 1 : bytes);
    if (memory == nullptr) throw std::bad_alloc();
    return memory;
  }
  void* memory = ::mmap(nullptr, MappedSize(bytes), PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (memory == MAP_FAILED) throw std::bad_alloc();
  // Only advice: where huge pages are not offered, ordinary pages serve.
  ::madvise(memory, MappedSize(bytes), MADV_HUGEPAGE);
  return memory;
}

void FreeLargeBuffer(void* memory, std::size_t bytes) noexcept {
  if (bytes < kMappedFrom) {
    std::free(memory);
  } else {
    ::munmap(memory, MappedSize(bytes));
  }
}

}  // namespace tavrik
