// Reading a live reception's recording back through the decoder's own
// capture parser, for the tests to compare with the frames that were sent:
// the recording must be nothing but pairs of records, a numeric timestamp
// record, then a data record with command 0x00, and end after a whole
// record.
#ifndef TAVRIK_TESTING_RECORDED_FRAMES_H_
#define TAVRIK_TESTING_RECORDED_FRAMES_H_

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <span>
#include <vector>

namespace tavrik::testing {

struct RecordedFrame {
  std::uint64_t reception_ms = 0;
  std::vector<std::uint8_t> data;  // un-escaped

  bool operator==(const RecordedFrame&) const = default;
};

void PrintTo(const RecordedFrame& frame, std::ostream* out);

// The two records a live reception makes of `frame`, as the recorder takes
// them.
std::vector<std::uint8_t> ReceivedFrameRecords(const RecordedFrame& frame);

// The frames of a recording's bytes. Throws std::runtime_error saying what
// is wrong when they are not pairs of records as above.
std::vector<RecordedFrame> RecordedFrames(std::span<const std::uint8_t> recording);
std::vector<RecordedFrame> ReadRecordedFrames(const std::filesystem::path& path);

}  // namespace tavrik::testing

#endif  // TAVRIK_TESTING_RECORDED_FRAMES_H_
