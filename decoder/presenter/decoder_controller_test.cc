/*
 * Drives DecoderController through a scripted view and capture files built in a scratch directory,
 * checking which display slots are visible, the texts they hold, the .HEX files Write produces and
 * the outcome or error text each open ends with. Every test starts from a controller initialised
 * while the working directory is run_dir_, so the decoder directory and every HEX path lie there,
 * while the captures are written into files_. Open wraps OpenFile and ShowIdleLook so that a
 * DecoderError becomes a returned message, letting a test go on to check the slots a failure left
 * behind. Visibility is compared as sets of slot names, built by VisibleSlots, against the looks
 * defined below.
 */
#include "decoder/presenter/decoder_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <set>

#include "capture/capture_builder.h"
#include "decoder/frames/number_text.h"
#include "testing/scratch_directory.h"
#include "testing/telemetry_fields.h"

namespace tavrik {
namespace {

using capture::CaptureBuilder;
using testing::Fields;
using Names = std::set<std::string>;

// A window that can cancel a long read.
class ScriptedView : public DecoderView {
 public:
  // Counted so a test can tell an open that read a file, which redraws once, from one that did
  // not.
  void RedrawNow() override { ++redraws; }
  // Every report is kept for the progress checks; returning false tells the controller to give up
  // the read, which the cancel tests ask for through cancel_reading.
  bool ContinueOpen(const OpenProgress& progress) override {
    progress_seen.push_back(progress);
    return !cancel_reading;
  }

  bool cancel_reading = false;
  std::vector<OpenProgress> progress_seen;
  int redraws = 0;
};

// Turns the slots into the names of the visible ones, so a whole look is checked with one set
// comparison and a failure lists exactly the names that differ.
Names VisibleSlots(const DisplaySlots& s) {
  Names names;
  const std::pair<const char*, const TextSlot*> texts[] = {
      {"StatusText", &s.StatusText},
      {"RxDateText", &s.RxDateText},
      {"FrameCountText", &s.FrameCountText},
      {"ChoosePrompt", &s.ChoosePrompt},
      {"FrameNumberText", &s.FrameNumberText},
      {"DecodedHeading", &s.DecodedHeading},
      {"OnboardTimeText", &s.OnboardTimeText},
      {"MillisecondsText", &s.MillisecondsText},
      {"BatteryText", &s.BatteryText},
      {"SystemCurrentText", &s.SystemCurrentText},
      {"SolarCurrentText", &s.SolarCurrentText},
      {"PaTemperatureText", &s.PaTemperatureText}};
  for (const auto& [name, slot] : texts) {
    if (slot->visible) names.insert(name);
  }
  // The selector and the logo are not TextSlots, so they are checked apart from the table.
  if (s.FrameSelector.visible) names.insert("FrameSelector");
  if (s.LogoVisible) names.insert("Logo");
  return names;
}

// The six slots of decoded field values, shown by any capture that holds telemetry.
const Names kFieldSlots = {"OnboardTimeText",   "MillisecondsText", "BatteryText",
                           "SystemCurrentText", "SolarCurrentText", "PaTemperatureText"};

Names Union(Names a, const Names& b) {
  a.insert(b.begin(), b.end());
  return a;
}

// One frame shows the values plus the status, reception date, frame count and heading; several
// frames add the prompt, the frame number and the up/down selector.
const Names kOneFrameLook =
    Union(kFieldSlots, {"StatusText", "RxDateText", "FrameCountText", "DecodedHeading"});
const Names kSeveralFramesLook =
    Union(kOneFrameLook, {"ChoosePrompt", "FrameNumberText", "FrameSelector"});
const Names kReadingLook = Union(kSeveralFramesLook, {"Logo"});

class DecoderControllerTest : public ::testing::Test {
 protected:
  // Initialise takes the working directory as the decoder directory, as StartsIdle checks, so the
  // directory is switched to run_dir_ for that call only and then restored.
  DecoderControllerTest() : controller_(view_, DateTimeFormat::Iso8601()) {
    const std::filesystem::path start = std::filesystem::current_path();
    std::filesystem::current_path(run_dir_.path());
    controller_.Initialise();
    std::filesystem::current_path(start);
  }

  // Writes the built capture into files_ and returns its path, ready for Open.
  std::string Capture(const std::string& name, const CaptureBuilder& capture) {
    return files_.WriteFile(name, capture.Bytes());
  }

  // Opens `path` as the window's "Open .KSS file" does once the user has
  // chosen it, or as a cancelled dialog leaves the window when there is
  // none; the error text, if any.
  std::string Open(std::optional<std::string> path) {
    // An empty result means no error; on a DecoderError the slots are left as the failure set
    // them, for the test to inspect.
    try {
      if (path) {
        controller_.OpenFile(*path);
      } else {
        controller_.ShowIdleLook();
      }
    } catch (const DecoderError& error) {
      return error.what();
    }
    return "";
  }

  // Write puts the HEX file in the decoder directory, so it is read from run_dir_, not from
  // files_.
  std::string HexFileText(const std::string& name) {
    const std::vector<std::uint8_t> bytes = testing::ReadFileBytes(run_dir_.path() / name);
    return std::string(bytes.begin(), bytes.end());
  }

  const DisplaySlots& slots() const { return controller_.Slots(); }

  testing::ScratchDirectory run_dir_;  // the decoder directory
  testing::ScratchDirectory files_;
  ScriptedView view_;
  DecoderController controller_;
};

// Three telemetry frames, each after its timestamp record; the third has
// none of its own, and one record that is not telemetry sits between.
CaptureBuilder ThreeFrames() {
  CaptureBuilder capture;
  // The numeric timestamp is in milliseconds and shows as 10:54:40 UTC; the text timestamp on the
  // next line is shown as it stands.
  capture.NumericTimestamp(0x01807A1BC0DB).Telemetry(Fields(4000));
  capture.TextTimestamp("2022-04-30 11:00:00.000 UTC").Telemetry(Fields(3800), 0xC0);
  // A record that is not telemetry is not counted, so the file has three frames, and frame 3 takes
  // no reception time from it.
  capture.DataRecord(std::vector<std::uint8_t>{1, 2, 3});
  // Battery 0xDBC0 mV is 56256 mV, which frame 3 shows as 56.256 V.
  capture.Telemetry(Fields(0xDBC0));
  return capture;
}

// A receiver that stamps every frame it hears: stepping to the telemetry
// frame after another station's frame shows its own reception time.
TEST_F(DecoderControllerTest, ShowsEachFrameWithItsOwnReceptionTime) {
  CaptureBuilder capture;
  // 1651315480000 ms shows as 10:44:40; the stamped data record at 481000 is not a frame, so
  // Select(2) lands on the frame stamped 482000 and shows 10:44:42.
  capture.NumericTimestamp(1651315480000).Telemetry(Fields(4000));
  capture.NumericTimestamp(1651315481000).DataRecord(std::vector<std::uint8_t>{0x86, 0xA2});
  capture.NumericTimestamp(1651315482000).Telemetry(Fields(3900));
  ASSERT_EQ(Open(Capture("stamped.kss", capture)), "");
  EXPECT_EQ(slots().RxDateText.text, " RX date: 2022-04-30 10:44:40 UTC");
  controller_.Select(2);
  EXPECT_EQ(slots().RxDateText.text, " RX date: 2022-04-30 10:44:42 UTC");
  // Three timestamp records are kept, though only two frames follow one.
  EXPECT_EQ(controller_.TimestampRecords().size(), 3u) << "every timestamp record is kept";
}

TEST_F(DecoderControllerTest, StartsIdle) {
  EXPECT_EQ(VisibleSlots(slots()), Names{"Logo"});
  // Nothing is open, so there is nothing to write.
  EXPECT_FALSE(slots().WriteHexCommand);
  EXPECT_EQ(controller_.DecoderDirectory(), run_dir_.path().string());
}

TEST_F(DecoderControllerTest, OpensSeveralFramesAndShowsTheFirst) {
  const std::string path = Capture("pass.kss", ThreeFrames());
  ASSERT_EQ(Open(path), "");

  // One redraw for the one file read.
  EXPECT_EQ(view_.redraws, 1);
  EXPECT_EQ(VisibleSlots(slots()), kSeveralFramesLook);
  EXPECT_TRUE(slots().WriteHexCommand);
  EXPECT_EQ(slots().FileNameLine.text, path);
  EXPECT_EQ(slots().StatusText.text, " Telemetry data ");
  // The count text says "frames" here and "frame" for a single one, as the one-frame test shows.
  EXPECT_EQ(slots().FrameCountText.text, " This file contains  3  frames");
  EXPECT_EQ(slots().DecodedHeading.text, " Decoded data : ");
  EXPECT_EQ(slots().FrameNumberText.text, "1");
  EXPECT_EQ(slots().RxDateText.text, " RX date: 2022-04-30 10:54:40 UTC");
  EXPECT_EQ(slots().OnboardTimeText.text, " On-board unix time : 2022-04-30 10:40:52");
  EXPECT_EQ(slots().BatteryText.text, " Battery voltage:   4.000 V");
  EXPECT_EQ(controller_.FrameCount(), 3);
  // Two records only, since the third frame has none of its own.
  EXPECT_EQ(controller_.TimestampRecords().size(), 2u);
  // The HEX path is the capture's stem with .HEX, placed in the decoder directory and not beside
  // the capture.
  EXPECT_EQ(controller_.HexFilePath(), (run_dir_.path() / "pass.HEX").string());
}

TEST_F(DecoderControllerTest, StepsToBothEndsWithoutWrapping) {
  ASSERT_EQ(Open(Capture("pass.kss", ThreeFrames())), "");
  // Requests are clamped to 1..3: asking for 4 stays on 3 and asking for 0 stays on 1, with no
  // wrap to the other end. Frame 3 shows an empty date because frame 2's record is not carried
  // over to it.
  const struct {
    std::int32_t request;
    std::int32_t shown;
    const char* rx_date;  // empty for a frame without a record of its own
    const char* battery;
  } steps[] = {
      {2, 2, " RX date: 2022-04-30 11:00:00.000 UTC", " Battery voltage:   3.800 V"},
      {3, 3, "", " Battery voltage:  56.256 V"},
      {4, 3, "", " Battery voltage:  56.256 V"},
      {2, 2, " RX date: 2022-04-30 11:00:00.000 UTC", " Battery voltage:   3.800 V"},
      {1, 1, " RX date: 2022-04-30 10:54:40 UTC", " Battery voltage:   4.000 V"},
      {0, 1, " RX date: 2022-04-30 10:54:40 UTC", " Battery voltage:   4.000 V"},
  };
  for (const auto& step : steps) {
    controller_.Select(step.request);
    EXPECT_EQ(controller_.SelectedFrame(), step.shown) << "asked for " << step.request;
    EXPECT_EQ(slots().FrameSelector.position, step.shown);
    EXPECT_EQ(slots().FrameSelector.maximum, 3);
    EXPECT_EQ(slots().FrameNumberText.text, std::to_string(step.shown));
    EXPECT_EQ(slots().RxDateText.text, step.rx_date) << "frame " << step.shown;
    EXPECT_EQ(slots().BatteryText.text, step.battery) << "frame " << step.shown;
  }
}

TEST_F(DecoderControllerTest, OneFrameShowsNoSelector) {
  ASSERT_EQ(Open(Capture("one.kss", CaptureBuilder().Telemetry(Fields(4000)))), "");
  EXPECT_EQ(VisibleSlots(slots()), kOneFrameLook);
  EXPECT_EQ(slots().FrameCountText.text, " This file contains  1  frame");
  EXPECT_EQ(slots().RxDateText.text, "") << "no timestamp record: emptied by Open";
}

TEST_F(DecoderControllerTest, FilesWithoutTelemetryShowOnlyTheStatus) {
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
    bool status_names_the_file;
    std::string status;
  } cases[] = {
      {"empty.kss", {}, true, "   is not a valid file !"},
      {"other.kss",
       CaptureBuilder().NumericTimestamp(1).DataRecord(std::vector<std::uint8_t>{1, 2}).Bytes(),
       false, "  This KSS file is not TAVRIK telemetry !  "},
  };
  for (const auto& c : cases) {
    // Each case first shows a telemetry capture, so the test proves that a file without telemetry
    // hides every result slot and disables Write.
    ASSERT_EQ(Open(Capture("pass.kss", ThreeFrames())), "");
    const std::string path = files_.WriteFile(c.name, c.bytes);
    EXPECT_EQ(Open(path), "") << c.name;
    EXPECT_EQ(VisibleSlots(slots()), Names{"StatusText"}) << c.name;
    EXPECT_FALSE(slots().WriteHexCommand) << c.name;
    EXPECT_EQ(slots().FileNameLine.text, path);
    // Only the empty file's status begins with its path.
    EXPECT_EQ(slots().StatusText.text, (c.status_names_the_file ? path : "") + c.status) << c.name;
    EXPECT_EQ(controller_.FrameCount(), 0);
    // The HEX path follows the newly opened file even though nothing can be written from it.
    EXPECT_EQ(controller_.HexFilePath(),
              (run_dir_.path() / c.name).replace_extension(".HEX").string());
  }
}

TEST_F(DecoderControllerTest, CancelledDialogKeepsTheEarlierFileForWrite) {
  ASSERT_EQ(Open(Capture("pass.kss", ThreeFrames())), "");
  // nullopt stands for a cancelled dialog: the logo returns, but the frames and the Write command
  // of pass.kss stay.
  ASSERT_EQ(Open(std::nullopt), "");
  EXPECT_EQ(VisibleSlots(slots()), Names{"Logo"});
  EXPECT_TRUE(slots().WriteHexCommand);
  EXPECT_EQ(controller_.FrameCount(), 3);

  controller_.Write();
  EXPECT_EQ(slots().FileNameLine.text, " Writing pass.HEX");
  const std::string hex = HexFileText("pass.HEX");
  // One line per frame, three in all.
  EXPECT_EQ(std::count(hex.begin(), hex.end(), '\n'), 3);
  EXPECT_TRUE(hex.starts_with("00 00 00 00 16 2A 00 7B 62 6D 12 34 "));
}

// A capture program killed while it wrote: the frames before the cut are
// shown as those of a whole capture, then the cut is reported.
TEST_F(DecoderControllerTest, CutOffFileShowsItsFramesThenReportsTheCut) {
  CaptureBuilder capture = ThreeFrames();
  // These bytes begin a record that the file never finishes, so reading runs past its end.
  capture.Raw(std::vector<std::uint8_t>{0xC0, 0x00, 0x01});
  ASSERT_EQ(Open(Capture("whole.kss", ThreeFrames())), "");
  // The slots of the same three frames read from a whole file, for comparison after the cut.
  const DisplaySlots whole = slots();

  const std::string path = Capture("cut.kss", capture);
  EXPECT_EQ(Open(path), "Read beyond end of file");
  DisplaySlots expected = whole;
  expected.FileNameLine.text = path;
  // Apart from the file line, the cut file leaves exactly the slots of the whole one.
  EXPECT_EQ(slots(), expected) << "as the whole capture of those frames";
  EXPECT_EQ(slots().FrameCountText.text, " This file contains  3  frames");
  EXPECT_EQ(slots().FrameSelector.maximum, 3);
  controller_.Select(2);
  EXPECT_EQ(slots().BatteryText.text, " Battery voltage:   3.800 V");

  controller_.Write();
  const std::string hex = HexFileText("cut.HEX");
  EXPECT_EQ(std::count(hex.begin(), hex.end(), '\n'), 3);
  // The unfinished record adds no line of its own.
  EXPECT_EQ(hex.find("\r\n\r\n"), std::string::npos) << "no frame is written as an empty line";
  EXPECT_NE(hex.find("DB C0 "), std::string::npos) << "frames are written un-escaped";
}

// The cut is what the box tells, whatever the frames before it hold; a cut
// before the first telemetry frame shows a capture without telemetry.
TEST_F(DecoderControllerTest, CutOffFileTellsTheCutWhateverItsFramesHold) {
  // Cut to 43 bytes, the frame ends before its battery voltage; Open still reports the cut, not
  // that frame's own error.
  std::vector<std::uint8_t> before_battery = capture::TelemetryFrameBytes(Fields(4000));
  before_battery.resize(43);
  CaptureBuilder short_first;
  short_first.DataRecord(before_battery);
  CaptureBuilder no_telemetry;
  no_telemetry.NumericTimestamp(1).DataRecord(std::vector<std::uint8_t>{1, 2});
  const struct {
    const char* story;
    CaptureBuilder capture;
    Names look;
    std::string status;
    bool write;
  } cases[] = {
      {"a first frame that ends before its battery voltage", short_first, kOneFrameLook,
       " Telemetry data ", true},
      {"no telemetry frame", no_telemetry, Names{"StatusText"},
       "  This KSS file is not TAVRIK telemetry !  ", false},
  };
  for (const auto& c : cases) {
    CaptureBuilder capture = c.capture;
    capture.Raw(std::vector<std::uint8_t>{0xC0, 0x00, 0x01});
    EXPECT_EQ(Open(Capture("cut.kss", capture)), "Read beyond end of file") << c.story;
    EXPECT_EQ(VisibleSlots(slots()), c.look) << c.story;
    EXPECT_EQ(slots().StatusText.text, c.status) << c.story;
    EXPECT_EQ(slots().WriteHexCommand, c.write) << c.story;
  }
}

// A file that cannot be opened: the idle look, as after a cancelled
// dialog, with its path in the file line; the capture open before stays
// for Write, and nothing can be stepped to.
TEST_F(DecoderControllerTest, FileThatCannotBeOpenedLeavesTheIdleLook) {
  const struct {
    std::string path;
    const char* message;
  } cases[] = {
      {(files_.path() / "missing.kss").string(), "File not found"},
      {files_.path().string(), "File access denied"},
  };
  for (const auto& c : cases) {
    // pass.kss is opened again in each pass so that each failing open is seen leaving it in place.
    ASSERT_EQ(Open(Capture("pass.kss", ThreeFrames())), "");
    EXPECT_EQ(Open(c.path), c.message);
    EXPECT_EQ(VisibleSlots(slots()), Names{"Logo"}) << c.path;
    EXPECT_EQ(slots().FileNameLine.text, c.path);
    EXPECT_TRUE(slots().WriteHexCommand);
    EXPECT_EQ(controller_.FrameCount(), 3);
    EXPECT_EQ(controller_.HexFilePath(), (run_dir_.path() / "pass.HEX").string());
  }
  // Two redraws, one per opening of pass.kss, and none for the paths that failed.
  EXPECT_EQ(view_.redraws, 2) << "the reading look is drawn for the files read only";
}

// Each frame shows its own values or none: the slots of the fields it
// lacks and the reception time it has no record for are emptied, whatever
// the frame shown before or the capture open before showed there.
TEST_F(DecoderControllerTest, NoFrameIsShownWithAnotherFramesTexts) {
  const std::vector<std::uint8_t> frame = capture::TelemetryFrameBytes(Fields(3700));
  // Prefixes of a whole frame: 43 bytes end before the battery voltage and 50 before the PA
  // temperature.
  const std::vector<std::uint8_t> before_battery(frame.begin(), frame.begin() + 43);
  const std::vector<std::uint8_t> before_temperature(frame.begin(), frame.begin() + 50);
  // Frame 3 has no timestamp record of its own.
  CaptureBuilder capture;
  capture.NumericTimestamp(0x01807A1BC0DB).Telemetry(Fields(4000));
  // Frame 2 is stamped 2000 ms after frame 1 and so shows 10:54:42; frame 3, on the next line, has
  // no record.
  capture.NumericTimestamp(0x01807A1BC0DB + 2000).DataRecord(before_temperature);
  capture.DataRecord(before_battery);
  const std::string on_board = " On-board unix time : 2022-04-30 10:40:52";
  // The order 1, 3, 2 puts frame 3 right after a whole frame and frame 2 right after frame 3, so
  // stale texts from either one would show up.
  const struct {
    std::int32_t frame;
    std::string error;
    std::vector<std::string> texts;  // RxDateText, then the six field slots
  } steps[] = {
      {1, "", {" RX date: 2022-04-30 10:54:40 UTC", on_board, "+123 ms", " Battery voltage:   4.000 V",
               " Total system current:  300 mA", " Total solar panel current:  200 mA",
               " PA temperature:  25.0 \u00B0C  "}},
      {3, "'$' is not a valid integer value", {"", on_board, "+123 ms", "", "", "", ""}},
      {2, "'$' is not a valid integer value", {" RX date: 2022-04-30 10:54:42 UTC", on_board,
               "+123 ms", " Battery voltage:   3.700 V", " Total system current:  300 mA",
               " Total solar panel current:  200 mA", ""}},
  };
  ASSERT_EQ(Open(Capture("pass.kss", capture)), "");
  for (const auto& step : steps) {
    std::string error;
    try {
      // Select throws for a cut frame, yet that frame stays shown, so the slots are checked
      // whatever the error.
      controller_.Select(step.frame);
    } catch (const DecoderError& e) {
      error = e.what();
    }
    EXPECT_EQ(error, step.error) << "frame " << step.frame;
    EXPECT_EQ(slots().FrameNumberText.text, std::to_string(step.frame));
    const std::vector<std::string> texts = {
        slots().RxDateText.text,        slots().OnboardTimeText.text,   slots().MillisecondsText.text,
        slots().BatteryText.text,       slots().SystemCurrentText.text, slots().SolarCurrentText.text,
        slots().PaTemperatureText.text};
    EXPECT_EQ(texts, step.texts) << "frame " << step.frame;
  }

  // The first frame of the next capture ends before its battery voltage:
  // none of the texts above, nor the window's first texts, stay.
  CaptureBuilder short_first;
  short_first.DataRecord(before_battery).Telemetry(Fields(3600));
  // The first frame is cut, so Open reports its error; the second, whole frame still gives the
  // several-frames look, and frame 1's missing slots are emptied rather than left at the window's
  // first texts.
  EXPECT_EQ(Open(Capture("short.kss", short_first)), "'$' is not a valid integer value");
  EXPECT_EQ(VisibleSlots(slots()), kSeveralFramesLook);
  EXPECT_EQ(slots().FrameNumberText.text, "1");
  EXPECT_EQ(slots().RxDateText.text, "");
  EXPECT_EQ(slots().BatteryText.text, "");
  EXPECT_EQ(slots().PaTemperatureText.text, "");
}

TEST_F(DecoderControllerTest, ReachesFramesBeyondSixteenBits) {
  CaptureBuilder capture;
  // Frame n carries a battery of n-1 mV.
  for (std::uint16_t i = 0; i < 40000; ++i) capture.Telemetry(Fields(i));
  ASSERT_EQ(Open(Capture("long.kss", capture)), "");
  // 32767 and 32768 lie on either side of the largest signed 16-bit value.
  for (const std::int32_t frame : {32767, 32768, 40000}) {
    controller_.Select(frame);
    EXPECT_EQ(controller_.SelectedFrame(), frame);
    EXPECT_EQ(slots().BatteryText.text, " Battery voltage:  " + FixedText(frame - 1, 3, 6) + " V");
  }
  // Past the last frame, the selection stays on 40000.
  controller_.Select(40001);
  EXPECT_EQ(controller_.SelectedFrame(), 40000);
}

TEST_F(DecoderControllerTest, OpenFileSaysHowItEnded) {
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
    OpenOutcome outcome;
  } cases[] = {
      {"empty.kss", {}, OpenOutcome::kEmptyFile},
      {"other.kss", CaptureBuilder().DataRecord(std::vector<std::uint8_t>{1, 2}).Bytes(),
       OpenOutcome::kNoTelemetry},
      {"one.kss", CaptureBuilder().Telemetry(Fields(4000)).Bytes(), OpenOutcome::kOneFrame},
      {"pass.kss", ThreeFrames().Bytes(), OpenOutcome::kSeveralFrames},
  };
  for (const auto& c : cases) {
    // Here the outcome is returned, not thrown.
    EXPECT_EQ(controller_.OpenFile(files_.WriteFile(c.name, c.bytes)), c.outcome) << c.name;
  }
}

TEST_F(DecoderControllerTest, ReadingCancelledByTheViewLeavesTheEarlierFile) {
  ASSERT_EQ(Open(Capture("pass.kss", ThreeFrames())), "");
  const std::string path = Capture("other.kss", CaptureBuilder().Telemetry(Fields(4000)));
  // The view now refuses to go on, so the read is abandoned.
  view_.cancel_reading = true;
  EXPECT_EQ(controller_.OpenFile(path), OpenOutcome::kCancelled);
  EXPECT_EQ(VisibleSlots(slots()), Names{"Logo"});
  EXPECT_EQ(slots().FileNameLine.text, (files_.path() / "pass.kss").string());
  EXPECT_TRUE(slots().WriteHexCommand);
  EXPECT_EQ(controller_.FrameCount(), 3);
  EXPECT_EQ(controller_.HexFilePath(), (run_dir_.path() / "pass.HEX").string());
  // One report from pass.kss and one from other.kss; the last shows the whole file read with one
  // frame found before the view cancelled.
  ASSERT_EQ(view_.progress_seen.size(), 2u) << "one block each";
  const OpenProgress& progress = view_.progress_seen.back();
  EXPECT_EQ(progress.bytes_read, std::filesystem::file_size(path));
  EXPECT_EQ(progress.file_size, std::filesystem::file_size(path));
  EXPECT_EQ(progress.frames_found, 1);
}

// Whoever shows the frames is told when to read them again: after an Open
// that read a file, and not after one that did not.
TEST_F(DecoderControllerTest, TheFramesAreReplacedAfterAnOpenThatReadAFileOnly) {
  // No frame arrives live in this test, so FramesChanged fails the test, while FramesReplaced is
  // counted.
  struct Replacements : FrameStoreListener {
    void FramesChanged(std::int32_t) override { ADD_FAILURE() << "no frame is received"; }
    void FramesReplaced() override { ++count; }
    int count = 0;
  } replacements;
  controller_.Frames().AddListener(replacements);
  const std::string pass = Capture("pass.kss", ThreeFrames());
  ASSERT_EQ(Open(pass), "");
  EXPECT_EQ(replacements.count, 1);
  EXPECT_EQ(controller_.CapturePath(), pass);

  controller_.Select(2);
  controller_.Write();
  ASSERT_EQ(Open(std::nullopt), "");
  EXPECT_EQ(Open((files_.path() / "missing.kss").string()), "File not found");
  view_.cancel_reading = true;
  EXPECT_EQ(controller_.OpenFile(Capture("other.kss", ThreeFrames())), OpenOutcome::kCancelled);
  view_.cancel_reading = false;
  // Select, Write, the idle look, a missing file and a cancelled read leave the frames as they
  // were.
  EXPECT_EQ(replacements.count, 1);
  // CapturePath still names pass.kss, even though Write changed the file line.
  EXPECT_EQ(controller_.CapturePath(), pass) << "not the file line, which Write changed";

  CaptureBuilder cut = ThreeFrames();
  cut.Raw(std::vector<std::uint8_t>{0xC0, 0x00, 0x01});
  const std::string cut_path = Capture("cut.kss", cut);
  EXPECT_EQ(Open(cut_path), "Read beyond end of file");
  // A cut file is still read, so its frames replace the earlier ones.
  EXPECT_EQ(replacements.count, 2);
  EXPECT_EQ(controller_.CapturePath(), cut_path);

  ASSERT_EQ(Open(pass), "");
  // Opening the same path again still replaces the frames.
  EXPECT_EQ(replacements.count, 3) << "the same file read again";
  // The listener is a local that the fixture's controller outlives, so it is removed before it
  // goes.
  controller_.Frames().RemoveListener(replacements);
}

TEST_F(DecoderControllerTest, FrameRecordsCarryValuesAndTheirOwnReceptionTimes) {
  ASSERT_EQ(Open(Capture("pass.kss", ThreeFrames())), "");
  const struct {
    std::int32_t number;
    std::optional<std::int64_t> own_ms;
    std::uint64_t battery_mv;
  } cases[] = {
      {1, 0x01807A1BC0DB, 4000},
      {2, 1651316400000, 3800},  // the text record of 11:00:00.000
      {3, std::nullopt, 0xDBC0},  // none of its own, none carried over
  };
  for (const auto& c : cases) {
    // Frames are numbered from 1.
    const FrameRecord record = controller_.Frames().Frame(c.number);
    EXPECT_EQ(record.number, c.number);
    // Frame 3 has no reception time: it has no record of its own and takes none from frame 2.
    EXPECT_EQ(record.reception.UtcMilliseconds(), c.own_ms) << "frame " << c.number;
    EXPECT_EQ(record.values[TelemetryField::kBatteryVoltage], c.battery_mv);
    // A clock offset exists only for a frame with a reception time.
    EXPECT_EQ(ClockOffsetMilliseconds(record.values, record.reception).has_value(),
              c.own_ms.has_value());
  }
  // Worked example: on-board time 0x626D1234 s, times 1000, plus 123 ms, minus reception time
  // 0x01807A1BC0DB ms, gives frame 1's offset in milliseconds.
  EXPECT_EQ(ClockOffsetMilliseconds(controller_.Frames().Frame(1).values, controller_.Frames().Frame(1).reception),
            (std::int64_t{0x626D1234} * 1000 + 123) - std::int64_t{0x01807A1BC0DB});
}

}  // namespace
}  // namespace tavrik
