/*
 * Runs GenerateCapture into a string stream and splits the output into records by the .kss reading
 * rule. Tests check determinism per seed, the number and order of records, the shape of text
 * timestamps, the target_bytes stopping rule and plausible times. With a given clock they also
 * check exact on-board times. Feature tables pair a name with a predicate over the record list and
 * an index; ExpectFeatures requires each predicate to hold somewhere in a capture of a chosen
 * seed. Field and Unescaped read the stored data back, and IsTelemetry looks at stored bytes, not
 * decoded ones.
 */
#include "capture/capture_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "decoder/frames/reception_time.h"

namespace tavrik::capture {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Leaves onboard_clock unset, so the default clock is used.
GeneratorOptions Options(std::uint64_t seed, std::uint64_t frames, std::uint64_t target_bytes = 0) {
  GeneratorOptions options;
  options.seed = seed;
  options.frames = frames;
  options.target_bytes = target_bytes;
  return options;
}

Bytes Generate(const GeneratorOptions& options) {
  std::ostringstream out;
  GenerateCapture(options, out);
  // Moving out of the stream lets str() hand over its buffer instead of copying it.
  const std::string text = std::move(out).str();
  return Bytes(text.begin(), text.end());
}

// One record of a capture, its data as stored.
struct Record {
  std::uint8_t command;
  Bytes data;
};

// Splits a capture into records by the .kss reading rule: in a 0x09
// record, a 0x00 starts a run of eight bytes taken as they are. The
// generator's captures must also open every record with FEND, follow every
// raw run with the closing FEND, and end right after a record.
std::vector<Record> SplitRecords(const Bytes& capture) {
  std::vector<Record> records;
  std::size_t i = 0;
  while (i < capture.size()) {
    // Each record must begin with FEND and still have a command byte after it; a lone FEND at the
    // very end fails.
    if (capture[i] != 0xC0 || i + 1 == capture.size()) {
      ADD_FAILURE() << "no record starts at byte " << i;
      return records;
    }
    Record record{capture[i + 1], {}};
    i += 2;
    while (i < capture.size() && capture[i] != 0xC0) {
      // In a timestamp record, 0x00 starts a raw run taken without looking for FEND, so a numeric
      // timestamp holding 0xC0 stays one record. For C0 09 00 00 01 80 7A 1B C0 DB C0, the run
      // starts at byte 2, and byte 10 must be the closing FEND.
      if (record.command == 0x09 && capture[i] == 0x00) {
        if (i + 8 >= capture.size() || capture[i + 8] != 0xC0) {
          ADD_FAILURE() << "raw run at byte " << i << " is not closed by FEND";
          return records;
        }
        // The data is kept as stored; escape pairs outside raw runs stay until Unescaped undoes
        // them.
        record.data.insert(record.data.end(), capture.begin() + i, capture.begin() + i + 8);
        i += 8;
      } else {
        record.data.push_back(capture[i++]);
      }
    }
    if (i == capture.size()) {
      ADD_FAILURE() << "capture ends inside a record";
      return records;
    }
    ++i;
    records.push_back(std::move(record));
  }
  return records;
}

bool IsTimestamp(const Record& r) { return r.command == 0x09; }
bool IsNumericTimestamp(const Record& r) {
  // A numeric timestamp is stored as eight bytes starting with 0x00. Any other timestamp record
  // counts as text.
  return IsTimestamp(r) && r.data.size() == 8 && r.data[0] == 0x00;
}
bool IsTextTimestamp(const Record& r) { return IsTimestamp(r) && !IsNumericTimestamp(r); }
bool IsDataFrame(const Record& r) { return r.command == 0x00; }
bool IsTelemetry(const Record& r) {
  // Tests the stored bytes, so a frame whose header escape pushes the marker to stored bytes 5-6
  // does not count as telemetry.
  return r.data.size() >= 6 && r.data[4] == 0x16 && r.data[5] == 0x2A;
}

Bytes Unescaped(const Bytes& stored) {
  Bytes data;
  for (std::size_t i = 0; i < stored.size(); ++i) {
    // A trailing FESC with nothing after it is kept as it is.
    if (stored[i] == 0xDB && i + 1 < stored.size()) {
      data.push_back(stored[++i] == 0xDC ? 0xC0 : 0xDB);
    } else {
      data.push_back(stored[i]);
    }
  }
  return data;
}

// Reads `width` bytes big-endian; for example, 62 6D 12 34 gives 0x626D1234. at() throws when the
// range runs past the frame.
std::uint64_t Field(const Bytes& frame, std::size_t first_byte, std::size_t width) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < width; ++i) value = value << 8 | frame.at(first_byte + i);
  return value;
}

bool HasEscapedByte(const Bytes& bytes, std::size_t first_byte, std::size_t width) {
  // Expects first_byte + width to be at most bytes.size().
  return std::any_of(bytes.begin() + first_byte, bytes.begin() + first_byte + width,
                     [](std::uint8_t b) { return b == 0xC0 || b == 0xDB; });
}

std::uint64_t TelemetryCount(const std::vector<Record>& records) {
  return std::count_if(records.begin(), records.end(), IsTelemetry);
}

TEST(GenerateCapture, SameSeedGivesSameBytesAndSeedsDiffer) {
  const std::uint64_t seeds[] = {0, 1, 2, 2022, ~std::uint64_t{0}};
  std::vector<Bytes> captures;
  for (const std::uint64_t seed : seeds) {
    const GeneratorOptions options = Options(seed, 50);
    captures.push_back(Generate(options));
    // A second run with the same options must repeat the bytes exactly.
    EXPECT_EQ(Generate(options), captures.back()) << "seed " << seed;
  }
  // Every pair of the five seeds must give different captures.
  for (std::size_t a = 0; a < captures.size(); ++a) {
    for (std::size_t b = a + 1; b < captures.size(); ++b) {
      EXPECT_NE(captures[a], captures[b]) << "seeds " << seeds[a] << " and " << seeds[b];
    }
  }
}

TEST(GenerateCapture, WritesTheAskedNumberOfTelemetryFramesEachAfterATimestamp) {
  const GeneratorOptions cases[] = {
      Options(1, 0), Options(1, 1), Options(2022, 12),
      Options(7, 500)};
  for (const GeneratorOptions& options : cases) {
    SCOPED_TRACE("seed " + std::to_string(options.seed) + ", " + std::to_string(options.frames) +
                 " frames");
    const std::vector<Record> records = SplitRecords(Generate(options));
    EXPECT_EQ(TelemetryCount(records), options.frames);
    for (std::size_t i = 0; i < records.size(); ++i) {
      const Record& record = records[i];
      // Every record is either a timestamp (0x09) or a data frame (0x00).
      ASSERT_TRUE(IsTimestamp(record) || IsDataFrame(record)) << "record " << i;
      if (IsTelemetry(record)) {
        EXPECT_TRUE(IsDataFrame(record)) << "record " << i;
        // A telemetry frame must come directly after a timestamp record.
        EXPECT_TRUE(i > 0 && IsTimestamp(records[i - 1])) << "record " << i;
      }
    }
  }
}

TEST(GenerateCapture, EveryTimestampRecordIsWellFormed) {
  // '9' stands for any digit.
  constexpr std::string_view kTextShape = "9999-99-99 99:99:99.999 UTC";
  const std::vector<Record> records = SplitRecords(Generate(Options(3, 500)));
  for (const Record& record : records) {
    if (!IsTextTimestamp(record)) continue;
    ASSERT_EQ(record.data.size(), kTextShape.size());
    for (std::size_t i = 0; i < kTextShape.size(); ++i) {
      const char c = static_cast<char>(record.data[i]);
      EXPECT_TRUE(kTextShape[i] == '9' ? c >= '0' && c <= '9' : c == kTextShape[i])
          << std::string(record.data.begin(), record.data.end());
    }
  }
}

TEST(GenerateCapture, BytesOptionStopsAtTheFirstWholeStepPastTheSize) {
  // A step (a timestamped telemetry frame, perhaps after another timestamped
  // frame) is well under this many bytes even when every byte is escaped.
  constexpr std::uint64_t kLongestStep = 2 * (2 + 27) + 2 * (2 + 2 * 80) + 4;
  // A target of 1 still writes one whole step; the `frames` value of 2 is ignored once a target is
  // set.
  for (const std::uint64_t target : {1u, 1'000u, 250'000u}) {
    const Bytes capture = Generate(Options(5, 2, target));
    EXPECT_GE(capture.size(), target);
    EXPECT_LT(capture.size(), target + kLongestStep);
    EXPECT_GE(TelemetryCount(SplitRecords(capture)), 1u) << "target " << target;
  }
}

TEST(GenerateCapture, TimesArePlausible) {
  constexpr std::uint64_t kStart2022 = 1640995200;
  constexpr std::uint64_t kStart2024 = 1704067200;
  // Clock error and transit take under a minute; making the low byte of the
  // on-board time FEND or FESC moves it by up to 255 s more.
  constexpr std::uint64_t kMaxSkewMs = 5 * 60 * 1000;
  for (const std::uint64_t seed : {1u, 2u, 3u, 4u}) {
    const std::vector<Record> records = SplitRecords(Generate(Options(seed, 300)));
    for (std::size_t i = 1; i < records.size(); ++i) {
      if (!IsTelemetry(records[i])) continue;
      const Bytes frame = Unescaped(records[i].data);
      const std::uint64_t onboard = Field(frame, 8, 4);
      const std::uint64_t milliseconds = Field(frame, 6, 2);
      EXPECT_GE(onboard, kStart2022);
      EXPECT_LT(onboard, kStart2024);
      EXPECT_LT(milliseconds, 1000u);
      // Only numeric timestamps are compared; text timestamps are skipped here.
      if (IsNumericTimestamp(records[i - 1])) {
        const std::uint64_t received = Field(records[i - 1].data, 0, 8);
        const std::uint64_t sent = onboard * 1000 + milliseconds;
        // The unsigned difference is taken larger minus smaller, so it cannot wrap.
        EXPECT_LT(std::max(received, sent) - std::min(received, sent), kMaxSkewMs)
            << "seed " << seed << ", record " << i;
      }
    }
  }
}

// With a clock given, the n-th telemetry frame's on-board time is the n-th
// timestamp record's reception time plus the clock's offset at that time,
// to the millisecond.
TEST(GenerateCapture, GivenClockSetsEveryOnboardTimeExactly) {
  struct Case {
    std::uint64_t seed;
    OnboardClock clock;
  };
  const Case cases[] = {
      {1, {0, 0}}, {2, {-2'500, 0}}, {3, {12'345, 3.5}}, {4, {-700, -86.4}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("seed " + std::to_string(c.seed));
    GeneratorOptions options = Options(c.seed, 300);
    options.onboard_clock = c.clock;
    std::vector<std::uint64_t> received;
    std::vector<std::uint64_t> onboard;
    for (const Record& record : SplitRecords(Generate(options))) {
      if (IsTimestamp(record)) {
        // value() requires that the record decoded to a time.
        received.push_back(static_cast<std::uint64_t>(ReadReceptionTime(record.data).UtcMilliseconds().value()));
      }
      if (IsTelemetry(record)) {
        const Bytes frame = Unescaped(record.data);
        onboard.push_back(Field(frame, 8, 4) * 1000 + Field(frame, 6, 2));
      }
    }
    // With a clock given, other frames never get a timestamp of their own, so there are exactly as
    // many timestamps as telemetry frames.
    ASSERT_EQ(received.size(), 300u);
    ASSERT_EQ(onboard.size(), 300u);
    for (std::size_t i = 0; i < received.size(); ++i) {
      // Elapsed time is measured from the first frame's reception time, which is where the clock's
      // offset starts. Reception times only grow, so the unsigned subtraction does not wrap.
      const double elapsed_days = static_cast<double>(received[i] - received[0]) / 86'400'000;
      const std::int64_t offset_ms =
          c.clock.offset_ms + std::llround(c.clock.drift_seconds_per_day * 1000 * elapsed_days);
      // The cast lets negative offsets compare correctly.
      EXPECT_EQ(static_cast<std::int64_t>(onboard[i] - received[i]), offset_ms)
          << "frame " << i + 1;
    }
  }
}

struct Feature {
  const char* name;
  std::function<bool(const std::vector<Record>&, std::size_t)> at;  // records, index
};

bool TelemetryFieldEscaped(const Record& r, std::size_t first_byte, std::size_t width) {
  return IsTelemetry(r) && HasEscapedByte(Unescaped(r.data), first_byte, width);
}

const Feature kFeatures[] = {
    {"numeric timestamp", [](auto& rs, auto i) { return IsNumericTimestamp(rs[i]); }},
    {"text timestamp", [](auto& rs, auto i) { return IsTextTimestamp(rs[i]); }},
    {"FEND or FESC in a raw timestamp",
     [](auto& rs, auto i) { return IsNumericTimestamp(rs[i]) && HasEscapedByte(rs[i].data, 0, 8); }},
    {"escape in a telemetry field",
     [](auto& rs, auto i) {
       // The ranges 6-11 (milliseconds and on-board time), 40-45 (both currents and battery
       // voltage) and 50-51 (temperature) cover every field.
       return TelemetryFieldEscaped(rs[i], 6, 6) || TelemetryFieldEscaped(rs[i], 40, 6) ||
              TelemetryFieldEscaped(rs[i], 50, 2);
     }},
    {"frame that is not telemetry",
     [](auto& rs, auto i) { return IsDataFrame(rs[i]) && !IsTelemetry(rs[i]); }},
};

const Feature kRarerFeatures[] = {
    {"escape in milliseconds", [](auto& rs, auto i) { return TelemetryFieldEscaped(rs[i], 6, 2); }},
    {"escape in on-board time",
     [](auto& rs, auto i) { return TelemetryFieldEscaped(rs[i], 8, 4); }},
    {"escape in solar current",
     [](auto& rs, auto i) { return TelemetryFieldEscaped(rs[i], 40, 2); }},
    {"escape in system current",
     [](auto& rs, auto i) { return TelemetryFieldEscaped(rs[i], 42, 2); }},
    {"escape in battery voltage",
     [](auto& rs, auto i) { return TelemetryFieldEscaped(rs[i], 44, 2); }},
    {"escape in PA temperature",
     [](auto& rs, auto i) { return TelemetryFieldEscaped(rs[i], 50, 2); }},
    {"escape in the filler", [](auto& rs, auto i) { return TelemetryFieldEscaped(rs[i], 12, 28); }},
    {"telemetry frame longer than 52 bytes",
     [](auto& rs, auto i) { return IsTelemetry(rs[i]) && Unescaped(rs[i].data).size() > 52; }},
    {"frame too short for a marker",
     [](auto& rs, auto i) { return IsDataFrame(rs[i]) && rs[i].data.size() < 6; }},
    {"marker shifted by an escape in the header",
     [](auto& rs, auto i) {
       // The marker appears only after unescaping, so an escape in the header has shifted it out
       // of stored bytes 4-5.
       const Bytes frame = Unescaped(rs[i].data);
       return !IsTelemetry(rs[i]) && IsDataFrame(rs[i]) && frame.size() >= 6 &&
              frame[4] == 0x16 && frame[5] == 0x2A;
     }},
    {"another station's packet",
     [](auto& rs, auto i) {
       const Bytes frame = Unescaped(rs[i].data);
       // Telemetry with a shifted marker does not match here, because the unescaped bytes 4-5 hold
       // the marker.
       return IsDataFrame(rs[i]) && frame.size() >= 6 && (frame[4] != 0x16 || frame[5] != 0x2A);
     }},
    {"other frame with a timestamp of its own",
     [](auto& rs, auto i) {
       // A timestamp directly before a frame that is not telemetry means the frame got its own
       // timestamp.
       return i > 0 && IsDataFrame(rs[i]) && !IsTelemetry(rs[i]) && IsTimestamp(rs[i - 1]);
     }},
    {"other frame without a timestamp",
     [](auto& rs, auto i) {
       return IsDataFrame(rs[i]) && !IsTelemetry(rs[i]) && (i == 0 || !IsTimestamp(rs[i - 1]));
     }},
};

// Each feature must hold at some index; the search for it stops at the first match.
void ExpectFeatures(const GeneratorOptions& options, std::span<const Feature> features) {
  const std::vector<Record> records = SplitRecords(Generate(options));
  for (const Feature& feature : features) {
    bool found = false;
    for (std::size_t i = 0; i < records.size() && !found; ++i) found = feature.at(records, i);
    EXPECT_TRUE(found) << feature.name << " missing from seed " << options.seed << ", "
                       << options.frames << " frames";
  }
}

TEST(GenerateCapture, SampleSettingsGiveTheMainFeatures) {
  // The settings of samples/sample.kss.
  ExpectFeatures(Options(2022, 12), kFeatures);
}

TEST(GenerateCapture, LongerCaptureGivesEveryFeature) {
  ExpectFeatures(Options(1, 400), kFeatures);
  ExpectFeatures(Options(1, 400), kRarerFeatures);
}

}  // namespace
}  // namespace tavrik::capture
