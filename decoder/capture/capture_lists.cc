#include "decoder/capture/capture_lists.h"

#include <algorithm>
#include <unistd.h>

#include "decoder/capture/kiss.h"
#include "decoder/capture/kiss_unescape.h"

namespace tavrik {
namespace {

// The fewest bytes a record of each kind takes in a capture: opening byte,
// command byte, data, closing FEND.
constexpr std::uint64_t kSmallestTelemetryRecord = 3 + 6;
constexpr std::uint64_t kSmallestRecord = 3;

// Reservations stay within half the machine's memory, so that a huge file
// holding few frames does not fail to allocate up front.
std::uint64_t ReservationLimit() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long page_size = ::sysconf(_SC_PAGESIZE);
  if (pages <= 0 || page_size <= 0) return std::uint64_t{1} << 30;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(page_size) / 2;
}

}  // namespace

namespace {

std::size_t ReservedEntries(std::uint64_t count) {
  return static_cast<std::size_t>(std::min(count, ReservationLimit() / sizeof(std::uint64_t)));
}

}  // namespace

std::size_t CaptureLists::MostFrames(std::uint64_t capture_size) {
  return ReservedEntries(capture_size / kSmallestTelemetryRecord);
}

void CaptureLists::ReserveFor(std::uint64_t capture_size) {
  const auto bytes = std::min(capture_size, ReservationLimit());
  TelemetryFrames.Reserve(MostFrames(capture_size), bytes);
  TimestampRecords.Reserve(ReservedEntries(capture_size / kSmallestRecord), bytes);
}

bool CaptureLists::Add(const KssRecord& record) {
  if (record.telemetry) {
    if (unescaped_.size() < record.data.size()) unescaped_.resize(record.data.size());
    bool regular = true;
    const std::size_t length = KissUnescapeInto(record.data, unescaped_.data(), &regular);
    TelemetryFrames.Append(std::span<const std::uint8_t>(unescaped_.data(), length));
    StoredFrames.Append(record.data, regular);
    ++FrameCount;
  }
  if (record.command == kTimestampCommand) TimestampRecords.Append(record.data);
  return record.telemetry;
}

}  // namespace tavrik
