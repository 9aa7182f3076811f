// A deterministic generator of synthetic .kss captures for tests,
// benchmarks, fuzz seeds and samples. A seed always gives the same bytes.
//
// The capture reads like a night of reception: each telemetry frame comes
// just after its timestamp record (numeric mostly, text now and then), and
// one step in four also stores a frame that is not telemetry (a short
// frame, another station's packet, or a telemetry-like frame whose header
// holds an escape that shifts the marker), half of them with a timestamp
// record of their own. On-board times lie in 2022-2023 and reception times
// stay within minutes of them. FEND and FESC bytes are placed on purpose in the raw
// numeric timestamps, in the low byte of every telemetry field and in the
// filler, so that escapes occur throughout.
//
// By default the on-board clock is off by a constant random error of up to
// 30 s, and each frame leaves the satellite a random transit time before
// its reception. A capture made with an OnboardClock has an on-board clock
// whose offset is known to the millisecond instead, for tests of what is
// measured from it.
#ifndef TAVRIK_CAPTURE_CAPTURE_GENERATOR_H_
#define TAVRIK_CAPTURE_CAPTURE_GENERATOR_H_

#include <cstdint>
#include <optional>
#include <ostream>

namespace tavrik::capture {

// An on-board clock `offset_ms` ahead of the reception time at the first
// telemetry frame, gaining `drift_seconds_per_day` on it for every day of
// reception time after that (negative values: behind, losing). The caller
// keeps the on-board times within 1970 to 2106.
struct OnboardClock {
  std::int64_t offset_ms = 0;
  double drift_seconds_per_day = 0;
};

struct GeneratorOptions {
  std::uint64_t seed = 1;
  // Number of telemetry frames; the other frames come on top of these.
  std::uint64_t frames = 10;
  // If non-zero: keep generating until the output reaches at least this
  // size, ignoring `frames`.
  std::uint64_t target_bytes = 0;
  // Nothing: the default clock. Otherwise each telemetry frame's on-board
  // time with its milliseconds is exactly its reception time, as its
  // timestamp record holds it, plus the clock's offset at that time; no
  // escape is placed in the on-board time or its milliseconds, and other
  // frames never get a timestamp record of their own, so that the n-th
  // frame stands with the n-th timestamp record.
  std::optional<OnboardClock> onboard_clock = std::nullopt;
};

// Writes the capture to `out` record group by record group, never holding
// the whole capture in memory. Stops early if `out` fails; the caller
// checks the stream.
void GenerateCapture(const GeneratorOptions& options, std::ostream& out);

}  // namespace tavrik::capture

#endif  // TAVRIK_CAPTURE_CAPTURE_GENERATOR_H_
