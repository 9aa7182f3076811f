/*
 * Tests RunDecodeCommand on in-memory streams. Captures are built with CaptureBuilder into files_,
 * then the command runs with run_dir_ as the current directory, so any .HEX file lands there. The
 * tests compare the output, the errors, the exit status and those files. They cover the text, CSV
 * and JSON forms, errors that are reported while the other files go on, --hex against the
 * controller's own Write, the standard input, and several jobs printing what one job prints.
 */
#include "cli/decode_command.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <vector>

#include "capture/capture_builder.h"
#include "decoder/presenter/decoder_controller.h"
#include "testing/scratch_directory.h"
#include "testing/telemetry_fields.h"

namespace tavrik::cli {
namespace {

using capture::CaptureBuilder;
using testing::Fields;
using Bytes = std::vector<std::uint8_t>;
using Lines = std::vector<std::string>;

// Messages expected on the error stream after "PATH: " or "PATH: frame N: ".
constexpr char kInvalidField[] = "'$' is not a valid integer value";
constexpr char kEmptyFile[] = "empty file, not a valid capture";
constexpr char kNoTelemetry[] = "not TAVRIK telemetry: no telemetry frame";

// A telemetry frame that ends after `length` bytes.
Bytes ShortFrame(std::uint16_t battery_mv, std::size_t length) {
  // A whole telemetry frame cut to `length` bytes, so every field from `length` on is missing; a
  // larger length would pad with zero bytes instead.
  Bytes frame = capture::TelemetryFrameBytes(Fields(battery_mv));
  frame.resize(length);
  return frame;
}

// Three telemetry frames. Frame 1 ends before its PA temperature, frame 2
// has a text timestamp record and frame 3 none of its own, with a record
// that is not telemetry before it.
CaptureBuilder ThreeFrames(std::string_view text_timestamp = "2022-04-30 11:00:00.000 UTC") {
  CaptureBuilder capture;
  // Frame 1 is cut at 50 bytes, before its PA temperature; the expected outputs below show how
  // this timestamp prints.
  capture.NumericTimestamp(0x01807A1BC0DB).DataRecord(ShortFrame(4000, 50));
  capture.TextTimestamp(text_timestamp).Telemetry(Fields(3800));
  // A record that is not telemetry. The next frame still has an empty reception time, so a
  // timestamp record never carries over to a later frame.
  capture.DataRecord(Bytes{1, 2, 3});
  capture.Telemetry(Fields(3700));
  return capture;
}

CaptureBuilder OneFrame(std::uint16_t battery_mv) {
  CaptureBuilder capture;
  capture.Telemetry(Fields(battery_mv));
  return capture;
}

CaptureBuilder NoTelemetry() {
  CaptureBuilder capture;
  // A valid capture in which no record is telemetry.
  capture.NumericTimestamp(1).DataRecord(Bytes{1, 2});
  return capture;
}

// Two frames, then a record that the end of the file cuts off.
CaptureBuilder CutOff() {
  CaptureBuilder capture = OneFrame(4000);
  // Raw bytes that open a record the file then ends inside, which the tests expect to be reported
  // as "Read beyond end of file".
  capture.Telemetry(Fields(3900)).Raw(Bytes{0xC0, 0x00, 0x01});
  return capture;
}

struct Result {
  int status;
  std::string out;
  std::string err;
};

// getline drops each '\n' but keeps '\r', so CSV lines end in '\r'; a final newline adds no empty
// line.
Lines SplitLines(const std::string& text) {
  Lines lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class DecodeCommandTest : public ::testing::Test {
 protected:
  std::string Capture(const std::string& name, const CaptureBuilder& capture) {
    return files_.WriteFile(name, capture.Bytes());
  }
  // A path in files_ that no test writes.
  std::string Missing(const std::string& name) { return (files_.path() / name).string(); }

  // Runs the command in run_dir_, the directory that gets the .HEX files.
  Result Run(std::vector<std::string> arguments,
             const DateTimeFormat& format = DateTimeFormat::Iso8601()) {
    // The views point into `arguments`, which outlives the call.
    const std::vector<std::string_view> views(arguments.begin(), arguments.end());
    std::ostringstream out;
    std::ostringstream err;
    const std::filesystem::path start = std::filesystem::current_path();
    // RunDecodeCommand reads the current directory as the place for .HEX files, so it is switched
    // to run_dir_ and back.
    std::filesystem::current_path(run_dir_.path());
    const int status = RunDecodeCommand(views, out, err, format);
    std::filesystem::current_path(start);
    return {status, out.str(), err.str()};
  }

  // Runs the command with `input` as its standard input.
  Result RunWithInput(const Bytes& input, std::vector<std::string> arguments) {
    const std::string path = files_.WriteFile("standard-input", input);
    // Standard input is saved, replaced by the file, and put back after the run, so "-" reads
    // `input`.
    const int saved = ::dup(STDIN_FILENO);
    const int file = ::open(path.c_str(), O_RDONLY);
    ::dup2(file, STDIN_FILENO);
    ::close(file);
    Result result = Run(std::move(arguments));
    ::dup2(saved, STDIN_FILENO);
    ::close(saved);
    return result;
  }

  // Captures live apart from run_dir_, so run_dir_ holds nothing but what the command writes.
  testing::ScratchDirectory files_;
  testing::ScratchDirectory run_dir_;
};

// The short first frame is both printed and reported on the error stream. The report alone makes
// the status 1.
TEST_F(DecodeCommandTest, TextFormShowsEachFrameAsTheWindowDoes) {
  const std::string path = Capture("pass.kss", ThreeFrames());
  const Result result = Run({path});
  EXPECT_EQ(result.out,
            "Frame 1\n"
            " RX date: 2022-04-30 10:54:40 UTC\n"
            " On-board unix time : 2022-04-30 10:40:52\n"
            "+123 ms\n"
            " Battery voltage:   4.000 V\n"
            " Total system current:  300 mA\n"
            " Total solar panel current:  200 mA\n"
            "\n"  // ends before its PA temperature: emptied, as in the window
            "Frame 2\n"
            " RX date: 2022-04-30 11:00:00.000 UTC\n"
            " On-board unix time : 2022-04-30 10:40:52\n"
            "+123 ms\n"
            " Battery voltage:   3.800 V\n"
            " Total system current:  300 mA\n"
            " Total solar panel current:  200 mA\n"
            " PA temperature:  25.0 \u00B0C  \n"
            "Frame 3\n"
            "\n"  // no timestamp record of its own: emptied, as in the window
            " On-board unix time : 2022-04-30 10:40:52\n"
            "+123 ms\n"
            " Battery voltage:   3.700 V\n"
            " Total system current:  300 mA\n"
            " Total solar panel current:  200 mA\n"
            " PA temperature:  25.0 \u00B0C  \n");
  EXPECT_EQ(result.err, path + ": frame 1: " + kInvalidField + "\n");
  EXPECT_EQ(result.status, kExitFailure);
}

// "File PATH" headings appear only with several files. An empty file fails, but a file without
// telemetry is only noted on the error stream and still exits 0; in the mixed case the empty file
// sets the status.
TEST_F(DecodeCommandTest, SeveralFilesEachStartWithTheirPath) {
  const std::string one = Capture("one.kss", OneFrame(4000));
  const std::string empty = files_.WriteFile("empty.kss", Bytes{});
  const std::string other = Capture("other.kss", NoTelemetry());
  const std::string frame_lines =
      "Frame 1\n\n"  // no timestamp record: Open empties the reception time
      " On-board unix time : 2022-04-30 10:40:52\n+123 ms\n Battery voltage:   4.000 V\n"
      " Total system current:  300 mA\n Total solar panel current:  200 mA\n"
      " PA temperature:  25.0 \u00B0C  \n";
  const std::string empty_status = empty + "   is not a valid file !\n";
  const std::string other_status = "  This KSS file is not TAVRIK telemetry !  \n";
  const std::string empty_error = empty + ": " + kEmptyFile + "\n";
  const std::string other_notice = other + ": " + kNoTelemetry + "\n";
  const struct {
    std::vector<std::string> files;
    std::string out;
    std::string err;
    int status;
  } cases[] = {
      {{one}, frame_lines, "", kExitSuccess},
      {{empty}, empty_status, empty_error, kExitFailure},
      {{other}, other_status, other_notice, kExitSuccess},
      {{one, empty, other, one},
       "File " + one + "\n" + frame_lines + "File " + empty + "\n" + empty_status + "File " +
           other + "\n" + other_status + "File " + one + "\n" + frame_lines,
       empty_error + other_notice, kExitFailure},
  };
  // Each case is a separate run.
  for (const auto& c : cases) {
    const Result result = Run(c.files);
    EXPECT_EQ(result.out, c.out) << ::testing::PrintToString(c.files);
    EXPECT_EQ(result.err, c.err) << ::testing::PrintToString(c.files);
    EXPECT_EQ(result.status, c.status) << ::testing::PrintToString(c.files);
  }
}

// The path contains a comma and a space, so it is quoted. The text timestamp is copied verbatim.
// The offset comes only from the numeric record: 10:40:52.123 on board minus 10:54:40.859 received
// is -828.736 s. A missing field is empty in CSV and null in JSON.
TEST_F(DecodeCommandTest, CsvAndJsonCarryTheValuesOfEveryFrame) {
  const std::string path = Capture("pass, late.kss", ThreeFrames("30/04/2022 11:00:00,000 UTC"));
  const std::string quoted_path = "\"" + path + "\"";
  const struct {
    const char* option;
    std::string out;
  } cases[] = {
      {"--csv",
       "file,frame,reception_time,onboard_time,onboard_ms,battery_v,system_current_ma,"
       "solar_current_ma,pa_temperature_c,onboard_clock_offset_s\r\n" +
           quoted_path +
           ",1,2022-04-30T10:54:40.859Z,2022-04-30T10:40:52Z,123,4.000,300,200,,-828.736\r\n" +
           quoted_path +
           ",2,\"30/04/2022 11:00:00,000 UTC\",2022-04-30T10:40:52Z,123,3.800,300,200,25.0,\r\n" +
           quoted_path + ",3,,2022-04-30T10:40:52Z,123,3.700,300,200,25.0,\r\n"},
      {"--json", "{\"file\":" + quoted_path +
                     R"(,"frame":1,"reception_time":"2022-04-30T10:54:40.859Z",)"
                     R"("onboard_time":"2022-04-30T10:40:52Z","onboard_ms":123,"battery_v":4.000,)"
                     R"("system_current_ma":300,"solar_current_ma":200,"pa_temperature_c":null,)"
                     R"("onboard_clock_offset_s":-828.736})"
                     "\n"
                     "{\"file\":" +
                     quoted_path +
                     R"(,"frame":2,"reception_time":"30/04/2022 11:00:00,000 UTC",)"
                     R"("onboard_time":"2022-04-30T10:40:52Z","onboard_ms":123,"battery_v":3.800,)"
                     R"("system_current_ma":300,"solar_current_ma":200,"pa_temperature_c":25.0,)"
                     R"("onboard_clock_offset_s":null})"
                     "\n"
                     "{\"file\":" +
                     quoted_path +
                     R"(,"frame":3,"reception_time":null,)"
                     R"("onboard_time":"2022-04-30T10:40:52Z","onboard_ms":123,"battery_v":3.700,)"
                     R"("system_current_ma":300,"solar_current_ma":200,"pa_temperature_c":25.0,)"
                     R"("onboard_clock_offset_s":null})"
                     "\n"},
  };
  for (const auto& c : cases) {
    // Both forms report the same short frame and fail.
    const Result result = Run({c.option, path});
    EXPECT_EQ(result.out, c.out) << c.option;
    EXPECT_EQ(result.err, path + ": frame 1: " + kInvalidField + "\n") << c.option;
    EXPECT_EQ(result.status, kExitFailure) << c.option;
  }
}

// A receiver that stamps every frame it hears: the other station's frame
// keeps its own timestamp record, and the telemetry frame after it is shown
// with its own.
TEST_F(DecodeCommandTest, AnotherFramesTimestampIsNotShownWithTheNextTelemetryFrame) {
  CaptureBuilder capture;
  // Times are milliseconds since the epoch; the trailing comments give them in UTC.
  capture.NumericTimestamp(1651315480000).Telemetry(Fields(4000));       // 10:44:40
  capture.NumericTimestamp(1651315481000).DataRecord(Bytes{0x86, 0xA2});  // another station
  capture.NumericTimestamp(1651315482500).Telemetry(Fields(3900));       // 10:44:42.500
  const std::string path = Capture("stamped.kss", capture);
  const Lines text = SplitLines(Run({path}).out);
  // Two frames of eight lines each; text[9] is the second frame's RX line. The text form drops the
  // .500 that CSV keeps.
  ASSERT_EQ(text.size(), 16u);
  EXPECT_EQ(text[1], " RX date: 2022-04-30 10:44:40 UTC");
  EXPECT_EQ(text[9], " RX date: 2022-04-30 10:44:42 UTC");
  const Lines csv = SplitLines(Run({"--csv", path}).out);
  ASSERT_EQ(csv.size(), 3u);
  // Header plus two rows; the other station's record gives no row.
  EXPECT_NE(csv[2].find(",2,2022-04-30T10:44:42.500Z,"), std::string::npos) << csv[2];
}

TEST_F(DecodeCommandTest, OnlyTheTextFormFollowsTheLocale) {
  const std::string path =
      Capture("one.kss", CaptureBuilder().NumericTimestamp(0x01807A1BC0DB).Telemetry(Fields(4000)));
  const DateTimeFormat regional{"%d/%m/%Y", "%H.%M.%S"};
  // One frame, eight lines. Only the text form takes `regional`; CSV keeps ISO 8601 UTC.
  const Lines text = SplitLines(Run({path}, regional).out);
  ASSERT_EQ(text.size(), 8u);
  EXPECT_EQ(text[1], " RX date: 30/04/2022 10.54.40 UTC");
  EXPECT_EQ(text[2], " On-board unix time : 30/04/2022 10.40.52");
  EXPECT_EQ(SplitLines(Run({"--csv", path}, regional).out).at(1),
            path + ",1,2022-04-30T10:54:40.859Z,2022-04-30T10:40:52Z,123,4.000,300,200,25.0,-828.736\r");
}

// In every form an empty file is an error and a file without telemetry is
// told, not failed; neither gives a row, nor a .HEX file.
TEST_F(DecodeCommandTest, EmptyFilesFailAndFilesWithoutTelemetryAreToldInEveryForm) {
  // Expected even when no file gives a row, since the header is written before any decoding.
  const std::string header =
      "file,frame,reception_time,onboard_time,onboard_ms,battery_v,system_current_ma,"
      "solar_current_ma,pa_temperature_c,onboard_clock_offset_s\r\n";
  const std::string empty = files_.WriteFile("empty.kss", Bytes{});
  const std::string other = Capture("other.kss", NoTelemetry());
  const struct {
    std::string path;
    std::string text_status;
    std::string err;
    int status;
  } files[] = {
      {empty, empty + "   is not a valid file !\n", empty + ": " + kEmptyFile + "\n", kExitFailure},
      {other, "  This KSS file is not TAVRIK telemetry !  \n", other + ": " + kNoTelemetry + "\n",
       kExitSuccess},
  };
  const struct {
    std::vector<std::string> options;
    bool text;
    // The text forms print the file's status line; CSV prints only the header and JSON prints
    // nothing.
    std::string out;  // when not the text form
  } forms[] = {
      {{}, true, ""},           {{"--csv"}, false, header},          {{"--json"}, false, ""},
      {{"--hex"}, true, ""},    {{"--hex", "--csv"}, false, header}, {{"--hex", "--json"}, false, ""},
  };
  for (const auto& file : files) {
    for (const auto& form : forms) {
      std::vector<std::string> arguments = form.options;
      arguments.push_back(file.path);
      const Result result = Run(arguments);
      const std::string shown = ::testing::PrintToString(arguments);
      EXPECT_EQ(result.out, form.text ? file.text_status : form.out) << shown;
      EXPECT_EQ(result.err, file.err) << shown;
      EXPECT_EQ(result.status, file.status) << shown;
      // run_dir_ stays empty, even with --hex.
      EXPECT_TRUE(std::filesystem::is_empty(run_dir_.path())) << shown << ": no .HEX file";
    }
  }
}

// What is written, and where errors stop, shows in the "File" and "Frame"
// lines; the texts of the frames are covered above.
Lines Headings(const std::string& out) {
  Lines headings;
  for (const std::string& line : SplitLines(out)) {
    if (line.starts_with("File ") || line.starts_with("Frame ")) headings.push_back(line);
  }
  return headings;
}

// Each error is reported and the next file is still decoded. A missing file keeps its "File"
// heading. A directory given alone has no heading, since there is a single file. A frame cut at 6
// bytes fails only frame 2, and frame 3 is still decoded. Every case exits 1.
TEST_F(DecodeCommandTest, ReportsErrorsAndGoesOn) {
  const std::string good = Capture("good.kss", OneFrame(4000));
  const std::string missing = Missing("missing.kss");
  const std::string cut = Capture("cut.kss", CutOff());
  CaptureBuilder short_second = OneFrame(4000);
  short_second.DataRecord(ShortFrame(3900, 6)).Telemetry(Fields(3800));
  const std::string short_frame = Capture("short.kss", short_second);
  const std::string directory = files_.path().string();

  const struct {
    std::vector<std::string> files;
    std::string err;
    Lines headings;
  } cases[] = {
      {{missing, good},
       missing + ": File not found\n",
       {"File " + missing, "File " + good, "Frame 1"}},
      // The frames before the cut are printed, then the cut is reported.
      {{cut, good},
       cut + ": Read beyond end of file\n",
       {"File " + cut, "Frame 1", "Frame 2", "File " + good, "Frame 1"}},
      {{directory}, directory + ": File access denied\n", {}},
      {{good, missing},
       missing + ": File not found\n",
       {"File " + good, "Frame 1", "File " + missing}},
      {{short_frame},
       short_frame + ": frame 2: " + kInvalidField + "\n",
       {"Frame 1", "Frame 2", "Frame 3"}},
  };
  for (const auto& c : cases) {
    const Result result = Run(c.files);
    EXPECT_EQ(result.err, c.err) << ::testing::PrintToString(c.files);
    EXPECT_EQ(Headings(result.out), c.headings) << ::testing::PrintToString(c.files);
    EXPECT_EQ(result.status, kExitFailure) << ::testing::PrintToString(c.files);
  }
}

TEST_F(DecodeCommandTest, FrameAfterAShortOneIsDecodedAgain) {
  CaptureBuilder capture = OneFrame(4000);
  capture.DataRecord(ShortFrame(0x0F3C, 45)).Telemetry(Fields(3800));
  const Lines lines = SplitLines(Run({Capture("short.kss", capture)}).out);
  // Three frames of eight lines: index 12 is frame 2's battery line, 15 its PA temperature, and 20
  // and 23 frame 3's.
  ASSERT_EQ(lines.size(), 24u);
  // Frame 2 ends inside its battery voltage, which is read from the one
  // byte there is, and before its PA temperature, whose line is empty
  // rather than frame 1's.
  EXPECT_EQ(lines[12], " Battery voltage:   0.015 V");
  EXPECT_EQ(lines[15], "");
  EXPECT_EQ(lines[20], " Battery voltage:   3.800 V");
  EXPECT_EQ(lines[23], lines[7]) << "frame 3 has its own PA temperature";
}

// The reference: the .HEX file the window's Write makes for `path`, or
// nothing when its Write command is not enabled after Open.
std::optional<Bytes> WindowHexFile(const std::string& path) {
  // Initialise runs in a scratch directory, so the reference .HEX file never lands in run_dir_;
  // the path is restored before OpenFile.
  DecoderView view;
  testing::ScratchDirectory directory;
  const std::filesystem::path start = std::filesystem::current_path();
  std::filesystem::current_path(directory.path());
  DecoderController controller(view, DateTimeFormat::Iso8601());
  controller.Initialise();
  std::filesystem::current_path(start);
  // Open's DecoderError is ignored, since a cut capture still leaves Write enabled, as the cases
  // below expect.
  try {
    controller.OpenFile(path);
  } catch (const DecoderError&) {
  }
  if (!controller.Slots().WriteHexCommand) return std::nullopt;
  controller.Write();
  return testing::ReadFileBytes(controller.HexFilePath());
}

TEST_F(DecodeCommandTest, HexWritesWhatTheWindowWrites) {
  const struct {
    const char* name;
    Bytes capture;
    bool written;
  } cases[] = {
      {"pass.kss", ThreeFrames().Bytes(), true},
      {"cut.kss", CutOff().Bytes(), true},
      {"other.kss", NoTelemetry().Bytes(), false},
      {"empty.kss", {}, false},
  };
  for (const auto& c : cases) {
    const std::string path = files_.WriteFile(c.name, c.capture);
    for (const char* format : {"--csv", "--json"}) {
      Run({"--hex", format, path});
      // The .HEX file takes the capture's name with its extension replaced, in the run directory.
      const std::filesystem::path hex = (run_dir_.path() / c.name).replace_extension(".HEX");
      ASSERT_EQ(std::filesystem::exists(hex), c.written) << c.name;
      if (!c.written) continue;
      EXPECT_EQ(testing::ReadFileBytes(hex), WindowHexFile(path)) << c.name;
      // Removed so the next form's existence check starts from nothing.
      std::filesystem::remove(hex);
    }
  }
  EXPECT_EQ(Run({Capture("plain.kss", OneFrame(4000))}).status, kExitSuccess);
  EXPECT_FALSE(std::filesystem::exists(run_dir_.path() / "plain.HEX")) << "written without --hex";
}

// A directory in the way makes the write fail, which also shows that no
// write is tried for the missing file: the window's Write command would
// still write good.kss's frames after it.
TEST_F(DecodeCommandTest, HexFileThatCannotBeWrittenIsAnError) {
  const std::string good = Capture("good.kss", OneFrame(4000));
  const std::string missing = Missing("missing.kss");
  // A non-empty directory takes the .HEX file's name.
  std::filesystem::create_directories(run_dir_.path() / "good.HEX" / "inside");
  const Result result = Run({"--hex", "--csv", good, missing});
  // The write error for good.kss is reported before missing.kss is reached; the output is the
  // header and good.kss's one row.
  EXPECT_EQ(result.err, good + ": File access denied\n" + missing + ": File not found\n");
  EXPECT_EQ(SplitLines(result.out).size(), 2u) << "the frames are still decoded";
  EXPECT_EQ(result.status, kExitFailure);
}

// Each wrong line exits 2 with the hint and decodes nothing.
TEST_F(DecodeCommandTest, WrongCommandLinesExitWithUsage) {
  const std::string path = Capture("pass.kss", OneFrame(4000));
  const std::string hint =
      "Usage: tavrik-decode [--csv | --json] [--hex] [--jobs N] FILE...\n"
      "       tavrik-decode --live HOST:PORT [--record FILE] [--csv | --json]\n"
      "(tavrik-decode --help for more)\n";
  const struct {
    std::vector<std::string> arguments;
    std::string err;
  } cases[] = {
      {{}, "tavrik-decode: no FILE given\n" + hint},
      {{"--csv", "--json", path},
       "tavrik-decode: --csv and --json cannot be used together\n" + hint},
      {{"--xml", path}, "tavrik-decode: unknown option '--xml'\n" + hint},
      {{"--hex", "-"},
       "tavrik-decode: --hex cannot be used with - (the standard input): a .HEX file is named "
       "after its capture\n" +
           hint},
      {{"--jobs", "0", path}, "tavrik-decode: --jobs takes a number from 1 to 256, not '0'\n" + hint},
      {{"--live", "127.0.0.1:8001", path},
       "tavrik-decode: --live cannot be used with FILE arguments\n" + hint},
  };
  for (const auto& c : cases) {
    const Result result = Run(c.arguments);
    EXPECT_EQ(result.status, kExitUsage) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.out, "") << "nothing is decoded";
  }
}

TEST_F(DecodeCommandTest, HelpAndVersionGoToStandardOutput) {
  const Result version = Run({"--version"});
  EXPECT_EQ(version.out, "tavrik-decode 1.1\n");
  EXPECT_EQ(version.status, kExitSuccess);

  // --help wins over the unknown option.
  const Result help = Run({"--help", "--xml"});
  EXPECT_TRUE(help.out.starts_with("Usage: tavrik-decode [--csv | --json] [--hex] [--jobs N] FILE...\n"));
  EXPECT_NE(help.out.find("Exit status"), std::string::npos);
  // The columns' paragraph, filled into lines like the rest.
  EXPECT_NE(help.out.find(
                "\n\nCSV and JSON columns: file, frame, reception_time, onboard_time, onboard_ms,\n"
                "battery_v, system_current_ma, solar_current_ma, pa_temperature_c,\n"
                "onboard_clock_offset_s.\nTimes are ISO 8601 UTC;"),
            std::string::npos)
      << help.out;
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(help.status, kExitSuccess);
}

// A capture program that was killed leaves a capture cut off inside a
// record: every frame before the cut is printed in every form, and written
// with --hex, then the cut is reported.
TEST_F(DecodeCommandTest, CutOffCapturePrintsTheFramesBeforeTheCut) {
  const std::string path = Capture("cut.kss", CutOff());
  const std::filesystem::path hex = run_dir_.path() / "cut.HEX";
  const struct {
    std::vector<std::string> options;
    std::size_t lines;
  } cases[] = {
      {{}, 16},         {{"--csv"}, 3},          {{"--json"}, 2},
      {{"--hex"}, 16},  {{"--hex", "--csv"}, 3}, {{"--hex", "--json"}, 2},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = c.options;
    arguments.push_back(path);
    const std::string shown = ::testing::PrintToString(arguments);
    const Result result = Run(arguments);
    EXPECT_EQ(SplitLines(result.out).size(), c.lines) << shown;
    EXPECT_NE(result.out.find("3.900"), std::string::npos) << shown << ": the second frame";
    EXPECT_EQ(result.err, path + ": Read beyond end of file\n") << shown;
    EXPECT_EQ(result.status, kExitFailure) << shown;
    // --hex is first in every case that has it.
    const bool with_hex = !c.options.empty() && c.options.front() == "--hex";
    ASSERT_EQ(std::filesystem::exists(hex), with_hex) << shown;
    if (!with_hex) continue;
    const Bytes hex_bytes = testing::ReadFileBytes(hex);
    // One line per frame before the cut.
    EXPECT_EQ(SplitLines(std::string(hex_bytes.begin(), hex_bytes.end())).size(), 2u) << shown;
    std::filesystem::remove(hex);
  }

  // Cut before any telemetry frame: a capture without telemetry, as the
  // window shows it, then the cut.
  CaptureBuilder no_frame = NoTelemetry();
  no_frame.Raw(Bytes{0xC0, 0x00, 0x01});
  const std::string cut_early = Capture("early.kss", no_frame);
  const Result result = Run({"--hex", cut_early});
  EXPECT_EQ(result.out, "  This KSS file is not TAVRIK telemetry !  \n");
  // The capture is still noted as having no telemetry, and the cut then makes the status 1.
  EXPECT_EQ(result.err, cut_early + ": " + kNoTelemetry + "\n" + cut_early + ": Read beyond end of file\n");
  EXPECT_EQ(result.status, kExitFailure);
  EXPECT_FALSE(std::filesystem::exists(run_dir_.path() / "early.HEX")) << "as the window's Write is not enabled";
}

TEST_F(DecodeCommandTest, DashReadsTheStandardInput) {
  const std::string path = Capture("pass.kss", ThreeFrames());
  const Bytes capture = ThreeFrames().Bytes();
  for (const char* option : {"--csv", "--json"}) {
    const Result from_file = Run({option, path});
    const Result from_input = RunWithInput(capture, {option, "-"});
    std::string expected = from_file.out;
    // Every occurrence of the path becomes "-"; the search restarts from the start, which "-"
    // cannot loop on.
    for (std::size_t at = expected.find(path); at != std::string::npos; at = expected.find(path)) {
      expected.replace(at, path.size(), "-");
    }
    EXPECT_EQ(from_input.out, expected) << option;
    EXPECT_EQ(from_input.status, from_file.status) << option;
  }
  // Two captures one after the other read as one capture.
  Bytes twice = capture;
  twice.insert(twice.end(), capture.begin(), capture.end());
  // Header plus two times three rows: the second capture continues the first.
  EXPECT_EQ(SplitLines(RunWithInput(twice, {"--csv", "-"}).out).size(), 7u);
  // An empty standard input is shown like an empty file named "-".
  EXPECT_EQ(RunWithInput({}, {"-"}).out, "-   is not a valid file !\n");
}

// What the run leaves: its output, its errors, its status and the .HEX
// files it writes.
struct RunTrace {
  Result result;
  std::vector<std::pair<std::string, Bytes>> hex_files;
};

TEST_F(DecodeCommandTest, SeveralJobsPrintWhatOneJobPrints) {
  // The second capture starts with a frame that ends before its PA
  // temperature: its line is empty, not the text the first capture left.
  CaptureBuilder short_first;
  short_first.DataRecord(ShortFrame(3600, 50)).Telemetry(Fields(3500));
  // Errors of every kind mixed with the good captures.
  std::vector<std::string> files = {
      Capture("a.kss", ThreeFrames()),  Capture("short.kss", short_first),
      Missing("missing.kss"),           files_.WriteFile("empty.kss", Bytes{}),
      Capture("other.kss", NoTelemetry()), Capture("cut.kss", CutOff()),
  };
  // pass-0 to pass-11 hold 1 to 12 frames, so the jobs take unequal work.
  for (int i = 0; i < 12; ++i) {
    CaptureBuilder capture;
    for (int frame = 0; frame <= i; ++frame) {
      capture.NumericTimestamp(1651316080000 + 1000 * static_cast<std::uint64_t>(frame))
          .Telemetry(Fields(static_cast<std::uint16_t>(3000 + 10 * i + frame)));
    }
    files.push_back(Capture("pass-" + std::to_string(i) + ".kss", capture));
  }
  // Same name again, so its .HEX file is written twice in every run.
  files.push_back(files[1]);  // the same capture again, after all the others
  const auto trace = [&](const char* form, const char* jobs) {
    std::vector<std::string> arguments = {"--hex", "--jobs", jobs};
    if (form != nullptr) arguments.push_back(form);
    arguments.insert(arguments.end(), files.begin(), files.end());
    RunTrace run{Run(arguments), {}};
    // Each run's .HEX files are collected and removed, so the next run starts empty; they are
    // sorted because directory order is unspecified.
    for (const auto& entry : std::filesystem::directory_iterator(run_dir_.path())) {
      run.hex_files.emplace_back(entry.path().filename().string(), testing::ReadFileBytes(entry.path()));
      std::filesystem::remove(entry.path());
    }
    std::sort(run.hex_files.begin(), run.hex_files.end());
    return run;
  };
  // nullptr is the text form, given no form option.
  for (const char* form : {static_cast<const char*>(nullptr), "--csv", "--json"}) {
    const RunTrace one = trace(form, "1");
    // a.kss, short.kss, cut.kss and the twelve passes; the missing, empty and no-telemetry files
    // write none.
    EXPECT_EQ(one.hex_files.size(), 15u);
    for (const char* jobs : {"2", "5"}) {
      const RunTrace several = trace(form, jobs);
      const std::string shown = std::string(form == nullptr ? "text" : form) + " --jobs " + jobs;
      EXPECT_EQ(several.result.out, one.result.out) << shown;
      EXPECT_EQ(several.result.err, one.result.err) << shown;
      EXPECT_EQ(several.result.status, one.result.status) << shown;
      EXPECT_EQ(several.hex_files, one.hex_files) << shown;
    }
  }
  const Lines text = SplitLines(trace(nullptr, "2").result.out);
  const auto second_file = std::find(text.begin(), text.end(), "File " + files[1]);
  ASSERT_NE(second_file, text.end());
  // Index 8 is short.kss's PA temperature line: empty, so nothing decoded from a.kss on another
  // thread reaches it.
  EXPECT_EQ(second_file[7], " Total solar panel current:  200 mA");
  EXPECT_EQ(second_file[8], "") << "nothing left by the capture before";
}

TEST_F(DecodeCommandTest, OutputThatCannotBeWrittenIsAnError) {
  const std::string path = Capture("pass.kss", OneFrame(4000));
  const std::vector<std::string_view> arguments = {path};
  // A stream with no buffer fails every write and flush.
  std::ostream broken(nullptr);
  std::ostringstream err;
  EXPECT_EQ(RunDecodeCommand(arguments, broken, err, DateTimeFormat::Iso8601()), kExitFailure);
  EXPECT_EQ(err.str(), "tavrik-decode: the output could not be written\n");
}

}  // namespace
}  // namespace tavrik::cli
