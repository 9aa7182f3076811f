/*
 * Checks the exact bytes of TelemetryFrameBytes and of each CaptureBuilder record kind against
 * hand-written expectations. It also checks that escaping field bytes never moves the stored
 * telemetry marker, and that refused timestamps throw and leave the builder empty. Other cases
 * cover chained records and WriteTo, which must either store the bytes or throw naming the path.
 * UnescapedData undoes the escapes of a one-record capture, so record data can be compared with
 * the frame it came from.
 */
#include "capture/capture_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "decoder/decoder_error.h"
#include "testing/scratch_directory.h"

namespace tavrik::capture {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The data of a one-record capture, with FESC TFEND and FESC TFESC undone.
Bytes UnescapedData(const Bytes& record) {
  // Starts after FEND and the command byte and stops before the closing FEND. A 0xDB followed by
  // 0xDC becomes 0xC0; 0xDB followed by any other byte becomes 0xDB.
  Bytes data;
  for (std::size_t i = 2; i + 1 < record.size(); ++i) {
    if (record[i] == 0xDB) {
      ++i;
      data.push_back(record[i] == 0xDC ? 0xC0 : 0xDB);
    } else {
      data.push_back(record[i]);
    }
  }
  return data;
}

TEST(TelemetryFrameBytes, PlacesMarkerAndFieldsBigEndian) {
  const TelemetryFields fields{.milliseconds = 123,
                               .onboard_time = 0x626D1234,
                               .solar_current = 200,
                               .system_current = 300,
                               .battery_voltage = 4000,
                               .pa_temperature = 250};
  struct Placed {
    std::size_t first_byte;
    Bytes bytes;
  };
  // Expected big-endian bytes: 123 = 0x007B, 0x626D1234 as is, 200 = 0x00C8, 300 = 0x012C, 4000 =
  // 0x0FA0 and 250 = 0x00FA. The marker 0x16 0x2A sits at bytes 4-5.
  const Placed placed[] = {
      {0, {0x00, 0x00, 0x00, 0x00}}, {4, {0x16, 0x2A}}, {6, {0x00, 0x7B}},
      {8, {0x62, 0x6D, 0x12, 0x34}}, {40, {0x00, 0xC8}}, {42, {0x01, 0x2C}},
      {44, {0x0F, 0xA0}},            {50, {0x00, 0xFA}},
  };
  // Filler 0xC0 shows that the un-escaped frame holds FEND as plain filler, and that bytes 0-3
  // stay 0x00 whatever the filler is.
  for (const std::uint8_t filler : {0x00, 0x5A, 0xC0}) {
    Bytes expected(52, filler);
    for (const Placed& p : placed) {
      std::copy(p.bytes.begin(), p.bytes.end(), expected.begin() + p.first_byte);
    }
    EXPECT_EQ(TelemetryFrameBytes(fields, filler), expected) << "filler " << int{filler};
  }
}

TEST(CaptureBuilder, TelemetryRecordKeepsMarkerAtStoredBytes4And5WhenFieldsNeedEscapes) {
  // The first two cases put 0xC0 or 0xDB into every field. The all-zero case, run with fillers
  // 0xC0 and 0xDB, gets its escapes from the filler alone.
  const TelemetryFields cases[] = {
      {0x00C0, 0xC0DBC0DB, 0xDBC0, 0xC0C0, 0xDBDB, 0x00DB},
      {0x03DB, 0x63C0C0C0, 0x00C0, 0x02DB, 0x0EC0, 0x01C0},
      {0, 0, 0, 0, 0, 0},
  };
  for (const TelemetryFields& fields : cases) {
    for (const std::uint8_t filler : {0x00, 0xC0, 0xDB}) {
      const Bytes record = CaptureBuilder().Telemetry(fields, filler).Bytes();
      ASSERT_GE(record.size(), 10u);
      EXPECT_EQ(record[0], 0xC0);
      EXPECT_EQ(record[1], 0x00);
      // The zero header bytes need no escape, so the marker follows FEND and the command byte at
      // stored offsets 6 and 7, whatever escapes come later.
      EXPECT_EQ(record[2 + 4], 0x16);
      EXPECT_EQ(record[2 + 5], 0x2A);
      EXPECT_EQ(record.back(), 0xC0);
      // Only the opening and closing FEND may remain, so every 0xC0 in the data must have been
      // escaped.
      EXPECT_EQ(std::count(record.begin(), record.end(), 0xC0), 2) << "unescaped FEND inside";
      EXPECT_EQ(UnescapedData(record), TelemetryFrameBytes(fields, filler));
    }
  }
}

TEST(CaptureBuilder, DataRecordEscapesDataButNotTheCommandByte) {
  struct Case {
    Bytes data;
    std::uint8_t command;
    Bytes record;
  };
  // The second case shows 0xC0 becoming DB DC and 0xDB becoming DB DD. The last case shows that a
  // command of 0xC0 is written unchanged.
  const Case cases[] = {
      {{}, 0x00, {0xC0, 0x00, 0xC0}},
      {{0xC0, 0x01, 0xDB}, 0x00, {0xC0, 0x00, 0xDB, 0xDC, 0x01, 0xDB, 0xDD, 0xC0}},
      {{0x00, 0xC0}, 0x09, {0xC0, 0x09, 0x00, 0xDB, 0xDC, 0xC0}},
      {{0x11}, 0xC0, {0xC0, 0xC0, 0x11, 0xC0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CaptureBuilder().DataRecord(c.data, c.command).Bytes(), c.record);
  }
}

TEST(CaptureBuilder, NumericTimestampIsEightRawBytes) {
  struct Case {
    std::uint64_t milliseconds;
    Bytes record;
  };
  // The eight big-endian bytes of 0x01807A1BC0DB, 00 00 01 80 7A 1B C0 DB, go out raw, so their C0
  // and DB stay unescaped. Any accepted value is below 2^56, so the first stored byte is 0x00.
  const Case cases[] = {
      {0x01807A1BC0DB, {0xC0, 0x09, 0x00, 0x00, 0x01, 0x80, 0x7A, 0x1B, 0xC0, 0xDB, 0xC0}},
      {0, {0xC0, 0x09, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0}},
      {(std::uint64_t{1} << 56) - 1,
       {0xC0, 0x09, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xC0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CaptureBuilder().NumericTimestamp(c.milliseconds).Bytes(), c.record);
  }
  // Both 2^56 and the largest uint64 are refused, and the builder keeps no partial record.
  for (const std::uint64_t too_large : {std::uint64_t{1} << 56, ~std::uint64_t{0}}) {
    CaptureBuilder builder;
    EXPECT_THROW(builder.NumericTimestamp(too_large), tavrik::DecoderError) << too_large;
    EXPECT_TRUE(builder.Bytes().empty());
  }
}

TEST(CaptureBuilder, TextTimestampHoldsItsCharacters) {
  constexpr std::string_view text = "2022-04-30 10:54:40.667 UTC";
  // A text record is FEND, command 0x09, the 27 characters unchanged, then FEND.
  const std::string expected = "\xC0\x09" + std::string(text) + "\xC0";
  EXPECT_EQ(CaptureBuilder().TextTimestamp(text).Bytes(), Bytes(expected.begin(), expected.end()));
}

TEST(CaptureBuilder, TextTimestampRefusesTextTheReaderWouldNotTakeAsOne) {
  using namespace std::string_view_literals;
  const std::string_view refused[] = {
      "2022-04-30 10:54:40.66 UTC",    // 26 characters
      "2022-04-30 10:54:40.6670 UTC",  // 28 characters
      "2022-04-30 10:54:40.667 GMT",   // does not end in UTC
      "2022-04-30\0" "10:54:40.667 UTC"sv,  // a 0x00 would start a raw run
  };
  for (const std::string_view text : refused) {
    CaptureBuilder builder;
    EXPECT_THROW(builder.TextTimestamp(text), tavrik::DecoderError) << text;
    EXPECT_TRUE(builder.Bytes().empty());
  }
}

TEST(CaptureBuilder, ChainedRecordsAndRawBytesFollowEachOther) {
  const Bytes cut_off{0xC0, 0x00, 0xDB};
  // NumericTimestamp(0xC0) stores seven 0x00 bytes and then 0xC0 before the closing FEND. The
  // cut-off raw bytes are left without a closing FEND.
  const CaptureBuilder builder =
      CaptureBuilder().NumericTimestamp(0xC0).DataRecord(Bytes{0x16}).Raw(cut_off);
  const Bytes expected{0xC0, 0x09, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0xC0,
                       0xC0, 0x00, 0x16, 0xC0, 0xC0, 0x00, 0xDB};
  EXPECT_EQ(builder.Bytes(), expected);
}

TEST(CaptureBuilder, WriteToStoresTheBytes) {
  const testing::ScratchDirectory directory;
  const std::filesystem::path path = directory.path() / "builder.kss";
  CaptureBuilder builder;
  // Milliseconds 192 is 0xC0 and the filler is 0xDB, so the written file contains escapes.
  builder.NumericTimestamp(0x01807A1BC0DB).Telemetry({192, 1651316080, 219, 300, 4032, 250}, 0xDB);
  builder.WriteTo(path);
  EXPECT_EQ(testing::ReadFileBytes(path), builder.Bytes());
}

TEST(CaptureBuilder, WriteToNamesThePathItCannotWrite) {
  const testing::ScratchDirectory directory;
  // The parent directory does not exist, so opening the file fails.
  const std::filesystem::path path = directory.path() / "no such directory" / "capture.kss";
  try {
    CaptureBuilder().NumericTimestamp(1).WriteTo(path);
    FAIL() << "no exception";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace tavrik::capture
