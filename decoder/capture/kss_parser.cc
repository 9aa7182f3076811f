/*
 * Runs the .kss record state machine over each fed chunk, resuming in the state where the last
 * chunk stopped. Data records are scanned for their closing FEND with memchr and handed on
 * straight from the chunk when they lie whole in it. Data spanning chunks, and timestamp data with
 * its raw runs, is gathered in record_. Complete counts each record, and Finish judges the end of
 * input from that count and the state.
 */
#include "decoder/capture/kss_parser.h"

#include <algorithm>
#include <cstring>

#include "decoder/decoder_error.h"
#include "decoder/capture/kiss.h"
#include "decoder/capture/record_kinds.h"

namespace tavrik {
namespace {

// The 0x00 that starts the run is its first byte, so seven more follow it.
constexpr std::size_t kRawRunLength = 8;

}  // namespace

void KssParser::Complete(std::span<const std::uint8_t> data) {
  ++records_;
  state_ = State::kOpening;
  handler_.OnRecord({command_, data, IsTelemetryRecord(data)});
  // Cleared only after OnRecord, because `data` may be record_ itself.
  record_.clear();
}

void KssParser::Feed(std::span<const std::uint8_t> bytes) {
  bytes_fed_ += bytes.size();
  const std::uint8_t* next = bytes.data();
  const std::uint8_t* const end = next + bytes.size();
  while (next != end) {
    switch (state_) {
      case State::kOpening:
        ++next;
        state_ = State::kCommand;
        break;
      case State::kCommand:
        command_ = *next++;
        state_ = command_ == kTimestampCommand ? State::kTimestampData : State::kData;
        break;
      case State::kData: {
        // The bulk of a capture: find the closing FEND in one scan, and hand
        // on a record lying whole in this chunk without copying it.
        const auto* fend = static_cast<const std::uint8_t*>(
            std::memchr(next, kFend, static_cast<std::size_t>(end - next)));
        if (fend == nullptr) {
          record_.insert(record_.end(), next, end);
          next = end;
          break;
        }
        // When nothing was carried from earlier chunks, the span points into the caller's chunk
        // and no copy is made.
        if (record_.empty()) {
          Complete({next, fend});
        } else {
          record_.insert(record_.end(), next, fend);
          Complete(record_);
        }
        next = fend + 1;
        break;
      }
      case State::kTimestampData: {
        const std::uint8_t byte = *next++;
        if (byte == kFend) {
          Complete(record_);
        } else {
          record_.push_back(byte);
          if (byte == 0x00) {
            raw_bytes_left_ = kRawRunLength - 1;
            state_ = State::kRawRun;
          }
        }
        break;
      }
      case State::kRawRun: {
        // A run may be split across chunks; raw_bytes_left_ carries the remainder to the next
        // Feed.
        const std::size_t count = std::min(raw_bytes_left_, static_cast<std::size_t>(end - next));
        record_.insert(record_.end(), next, next + count);
        next += count;
        raw_bytes_left_ -= count;
        if (raw_bytes_left_ == 0) state_ = State::kAfterRawRun;
        break;
      }
      case State::kAfterRawRun:
        // The byte after a raw run closes the record or is lost.
        if (*next++ == kFend) {
          Complete(record_);
        } else {
          state_ = State::kTimestampData;
        }
        break;
    }
  }
}

void KssParser::Finish() const {
  // records_ == 0 catches an empty input, whose state is still kOpening.
  if (state_ != State::kOpening || records_ == 0) throw DecoderError(kReadBeyondEndOfFile);
}

}  // namespace tavrik
