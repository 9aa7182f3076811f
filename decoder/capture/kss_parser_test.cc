/*
 * Feeds captures through KssParser into a CaptureCollector and compares the lists it fills. The
 * inputs are hand-made captures for each record rule, captures cut short inside a record, and a
 * generated capture fed in many chunk sizes. A chunked read must give exactly what the whole input
 * gives. Read is the single path every test uses, and it turns the collector's lists into HexText
 * for comparison.
 */
#include "decoder/capture/kss_parser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <utility>
#include <vector>

#include "capture/capture_generator.h"
#include "decoder/capture/capture_lists.h"
#include "decoder/decoder_error.h"

namespace tavrik {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Report = std::pair<std::int32_t, bool>;

// Holds everything a read yields; the chunking test compares it whole through operator==.
struct ReadResult {
  std::vector<HexText> stored;
  std::vector<HexText> timestamps;
  std::int32_t frame_count = 0;
  std::vector<Report> reports;
  std::string error;  // empty when reading ended normally
};

// Works for any list type that offers size() and Text(index).
template <typename List>
std::vector<HexText> Texts(const List& list) {
  std::vector<HexText> texts;
  for (std::size_t i = 0; i < list.size(); ++i) texts.push_back(list.Text(i));
  return texts;
}

// Feeds `capture` in chunks of `chunk_size` bytes (all at once for 0).
ReadResult Read(const Bytes& capture, std::size_t chunk_size = 0) {
  CaptureLists lists;
  ReadResult result;
  // Keeps each report in order. In the expected values below, a report pairs the number of stored
  // frames so far with whether the record was telemetry.
  CaptureCollector collector(lists, [&](std::int32_t count, bool telemetry) {
    result.reports.emplace_back(count, telemetry);
  });
  KssParser parser(collector);
  const std::span<const std::uint8_t> bytes(capture);
  // A chunk size of 0 feeds the whole input at once; the max keeps the step above zero.
  const std::size_t step = chunk_size == 0 ? std::max<std::size_t>(bytes.size(), 1) : chunk_size;
  for (std::size_t offset = 0; offset < bytes.size(); offset += step) {
    parser.Feed(bytes.subspan(offset, std::min(step, bytes.size() - offset)));
  }
  // Finish runs after the last chunk, and its error is only recorded, so the lists read below keep
  // every completed record.
  try {
    parser.Finish();
  } catch (const DecoderError& error) {
    result.error = error.what();
  }
  result.stored = Texts(lists.StoredFrames);
  result.timestamps = Texts(lists.TimestampRecords);
  result.frame_count = lists.FrameCount;
  return result;
}

// Needed by ASSERT_TRUE in the chunking test, which requires the whole result to be equal.
bool operator==(const ReadResult& a, const ReadResult& b) {
  return a.stored == b.stored && a.timestamps == b.timestamps &&
         a.frame_count == b.frame_count && a.reports == b.reports && a.error == b.error;
}

struct ReaderCase {
  const char* story;
  Bytes capture;
  std::vector<HexText> stored;
  std::vector<HexText> timestamps;
  std::vector<Report> reports;
};

class ReaderTest : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(ReaderTest, SortsRecords) {
  const ReaderCase& c = GetParam();
  const ReadResult result = Read(c.capture);
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.stored, c.stored);
  EXPECT_EQ(result.timestamps, c.timestamps);
  // Every case expects the frame count to equal the number of stored frames.
  EXPECT_EQ(result.frame_count, static_cast<std::int32_t>(c.stored.size()));
  EXPECT_EQ(result.reports, c.reports);
}

// In the raw-run case, the first 0x00 starts a run of eight bytes, 00 00 01 80 7A 1B C0 DB, so its
// C0 and DB stay data and the next C0 closes the record. In the escape case the stored data is 11
// DB DC 33 44 16 2A. The marker there sits at stored bytes 5 and 6 rather than 4 and 5, so the
// record is not telemetry, although un-escaped it would be in place.
INSTANTIATE_TEST_SUITE_P(
    Captures, ReaderTest,
    ::testing::Values(ReaderCase{"a data record without data is in neither list",
                                 {0xC0, 0x00, 0xC0},
                                 {},
                                 {},
                                 {{0, false}}},
                      ReaderCase{"a timestamp record without data is an empty timestamp entry",
                                 {0xC0, 0x09, 0xC0},
                                 {},
                                 {""},
                                 {{0, false}}},
                      ReaderCase{"a raw run keeps C0 and DB as data",
                                 {0xC0, 0x09, 0x00, 0x00, 0x01, 0x80, 0x7A, 0x1B, 0xC0, 0xDB, 0xC0},
                                 {},
                                 {"00 00 01 80 7A 1B C0 DB "},
                                 {{0, false}}},
                      ReaderCase{"the byte after a raw run is lost unless it closes the record",
                                 {0xC0, 0x09, 0x00, 1, 2, 3, 4, 5, 6, 7, 0x55, 0x41, 0xC0},
                                 {},
                                 {"00 01 02 03 04 05 06 07 41 "},
                                 {{0, false}}},
                      ReaderCase{"a 0x00 in a data record starts no raw run",
                                 {0xC0, 0x00, 0x00, 0xC0, 0xC0, 0x00, 0xC0},
                                 {},
                                 {},
                                 {{0, false}, {0, false}}},
                      ReaderCase{"an escape in bytes 0 to 3 shifts the marker out of place",
                                 {0xC0, 0x00, 0x11, 0xDB, 0xDC, 0x33, 0x44, 0x16, 0x2A, 0xC0},
                                 {},
                                 {},
                                 {{0, false}}},
                      ReaderCase{"the marker counts whatever the command byte",
                                 {0xC0, 0x09, 0x01, 0x02, 0x03, 0x04, 0x16, 0x2A, 0xC0},
                                 {"01 02 03 04 16 2A "},
                                 {"01 02 03 04 16 2A "},
                                 {{1, true}}},
                      ReaderCase{"a record of five bytes is never telemetry",
                                 {0xC0, 0x00, 0x01, 0x02, 0x03, 0x04, 0x16, 0xC0},
                                 {},
                                 {},
                                 {{0, false}}},
                      ReaderCase{"the opening byte is never examined",
                                 {0x55, 0x05, 0x01, 0x02, 0x03, 0x04, 0x16, 0x2A, 0xC0},
                                 {"01 02 03 04 16 2A "},
                                 {},
                                 {{1, true}}},
                      ReaderCase{"a timestamp, a telemetry frame and another frame",
                                 {0xC0, 0x09, 0x00, 0x00, 0x01, 0x80, 0x7A, 0x1B, 0xC0, 0xDB,
                                  0xC0, 0xC0, 0x00, 0x11, 0x22, 0x33, 0x44, 0x16, 0x2A, 0xDB,
                                  0xDC, 0x55, 0xC0, 0xC0, 0x00, 0x01, 0x02, 0x03, 0xC0},
                                 {"11 22 33 44 16 2A DB DC 55 "},
                                 {"00 00 01 80 7A 1B C0 DB "},
                                 {{0, false}, {1, true}, {1, false}}}),
    [](const ::testing::TestParamInfo<ReaderCase>& info) {
      // Cases are named by index, because the stories contain spaces.
      return "Case" + std::to_string(info.index);
    });

// Each tail stops before its record's closing FEND. The tails end after the opening byte, after
// the command byte, inside data, inside timestamp data, and at the end of a raw run, where the
// byte that would close or be dropped is missing. The complete record before each tail must still
// be reported.
TEST(ReaderFailureTest, FileEndingInsideARecordKeepsWhatWasRead) {
  const Bytes complete = {0xC0, 0x00, 0x01, 0x02, 0x03, 0x04, 0x16, 0x2A, 0xC0};
  for (const Bytes& tail :
       {Bytes{0xC0}, Bytes{0xC0, 0x00}, Bytes{0xC0, 0x00, 0x05},
        Bytes{0xC0, 0x09, 0x00, 0x01, 0x02}, Bytes{0xC0, 0x09, 0x00, 1, 2, 3, 4, 5, 6, 7}}) {
    Bytes capture = complete;
    capture.insert(capture.end(), tail.begin(), tail.end());
    const ReadResult result = Read(capture);
    EXPECT_EQ(result.error, "Read beyond end of file") << "tail of " << tail.size() << " bytes";
    EXPECT_EQ(result.stored, std::vector<HexText>{"01 02 03 04 16 2A "});
    EXPECT_EQ(result.frame_count, 1);
  }
}

TEST(ReaderFailureTest, FileEndingExactlyAfterARecordReadsCleanly) {
  // One record read through its closing FEND leaves the parser in kOpening with one record
  // counted.
  EXPECT_EQ(Read({0xC0, 0x00, 0x01, 0xC0}).error, "");
  EXPECT_EQ(Read({}).error, "Read beyond end of file") << "an empty input has no first record";
}

// A generated capture holds every kind of record and escape; cut short, it
// also ends inside a raw run, inside data and between a record's bytes.
TEST(ParserChunkingTest, EveryChunkSizeGivesWhatTheWholeInputGives) {
  std::ostringstream generated;
  capture::GenerateCapture({.seed = 7, .frames = 40}, generated);
  const std::string text = generated.str();
  const Bytes whole(text.begin(), text.end());
  // Cutting 5 bytes, or half, ends the capture partway, so the error must also match under every
  // chunking.
  for (const Bytes& capture : {whole, Bytes(whole.begin(), whole.end() - 5),
                               Bytes(whole.begin(), whole.begin() + whole.size() / 2)}) {
    const ReadResult expected = Read(capture);
    // Chunk sizes run from 1 to 63 one by one, then 64, 125, 186 and so on up to the capture's
    // length.
    for (std::size_t chunk = 1; chunk <= capture.size(); chunk += chunk < 64 ? 1 : 61) {
      // ASSERT stops at the first chunk size that differs rather than reporting each one.
      ASSERT_TRUE(Read(capture, chunk) == expected) << "chunks of " << chunk << " bytes";
    }
  }
  EXPECT_EQ(Read(whole).error, "");
  // The whole generated capture ends after a record; cut by 5 bytes, it ends inside one.
  EXPECT_EQ(Read(Bytes(whole.begin(), whole.end() - 5)).error, "Read beyond end of file");
}

}  // namespace
}  // namespace tavrik
