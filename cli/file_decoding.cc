#include "cli/file_decoding.h"

#include <memory>
#include <optional>

#include "cli/text_form.h"
#include "decoder/capture/capture_source.h"
#include "decoder/decoder_error.h"
#include "decoder/frames/frame_forms.h"
#include "decoder/frames/frame_pairing.h"
#include "decoder/capture/hex_file.h"
#include "decoder/capture/kss_parser.h"

namespace tavrik::cli {
namespace {

constexpr char kStandardInputName[] = "-";
constexpr char kEmptyFileMessage[] = "empty file, not a valid capture";
constexpr char kNoTelemetryMessage[] = "not TAVRIK telemetry: no telemetry frame";

class FileDecoding : public FrameRecordHandler {
 public:
  FileDecoding(const DecodingSettings& settings, std::size_t index, const std::string& path,
               OrderedOutput& output)
      : settings_(settings), index_(index), output_(output), text_form_(settings.format) {
    file_.path = path;
    file_.out.reserve(settings.flush_size + kRowReserve);
    if (settings.options.format == OutputFormat::kCsv) {
      file_field_ = CsvField(path);
    } else {
      file_field_ = JsonString(path);
    }
  }

  void Run();

 private:
  // Room for one more frame's text past the flush size.
  static constexpr std::size_t kRowReserve = 4096;

  void OnTelemetryFrame(std::span<const std::uint8_t> frame) override {
    if (!file_.hex) return;
    try {
      file_.hex->AppendLine(frame);
    } catch (const DecoderError& error) {
      file_.hex.reset();
      hex_error_ = error.what();
    }
  }

  void OnFrame(const FrameRecord& record) override {
    bool complete = record.values.Complete();
    switch (settings_.options.format) {
      case OutputFormat::kText:
        complete = text_form_.AppendFrame(file_.out, record);
        break;
      case OutputFormat::kCsv:
        AppendCsvRow(file_.out, file_field_, record);
        break;
      case OutputFormat::kJson:
        AppendJsonLine(file_.out, file_field_, record);
        break;
    }
    if (!complete) {
      Report("frame " + std::to_string(record.number) + ": " +
             InvalidIntegerMessage("$"));
    }
    if (file_.out.size() >= settings_.flush_size) {
      // Only the file with the turn may write: a later one waits for it.
      output_.WaitForTurn(index_);
      output_.Write(file_.out, file_.err);
    }
  }

  // A failure: "PATH: message" on the standard error, and the run fails.
  void Report(const std::string& message) {
    Notice(message);
    file_.ok = false;
  }

  // "PATH: message" on the standard error.
  void Notice(const std::string& message) {
    file_.err += file_.path;
    file_.err += ": ";
    file_.err += message;
    file_.err += '\n';
  }

  // The window's status line of a file without frames, in the text form.
  void Status(const std::string& text) {
    if (settings_.options.format != OutputFormat::kText) return;
    file_.out += text;
    file_.out += '\n';
  }

  const DecodingSettings& settings_;
  const std::size_t index_;
  OrderedOutput& output_;
  FinishedFile file_;
  std::string file_field_;  // the path as a CSV field or JSON string
  TextForm text_form_;
  std::optional<std::string> hex_error_;
};

void FileDecoding::Run() {
  const std::string& path = file_.path;
  if (settings_.options.format == OutputFormat::kText && settings_.options.files.size() > 1) {
    AppendFileHeading(file_.out, path);
  }
  try {
    std::optional<CaptureSource> source;
    source.emplace(path == kStandardInputName ? CaptureSource::StandardInput()
                                              : CaptureSource::OpenFile(path));
    if (settings_.options.write_hex) {
      try {
        file_.hex = std::make_unique<HexFileWriter>(
            FormHexFilePath(settings_.decoder_directory, path), source->Size().value_or(0) * 3 + 1);
      } catch (const DecoderError& error) {
        hex_error_ = error.what();
      }
    }
    FramePairing pairing(*this);
    KssParser parser(pairing);
    std::optional<std::string> cut;
    try {
      FeedAll(*source, parser);
      if (parser.BytesFed() > 0) parser.Finish();
    } catch (const DecoderError& error) {
      cut = error.what();
    }
    // A capture cut off inside a record still gives every frame before the
    // cut, and its .HEX file holds them, as the window's Write would.
    pairing.EndOfInput();
    if (parser.BytesFed() == 0) {
      Status(path + "   is not a valid file !");
      Report(kEmptyFileMessage);
      file_.hex.reset();
    } else if (pairing.FrameCount() == 0) {
      // Told, not failed: such a file is no mistake of the user's.
      Status("  This KSS file is not TAVRIK telemetry !  ");
      Notice(kNoTelemetryMessage);
      file_.hex.reset();
    }
    if (cut) Report(*cut);
  } catch (const DecoderError& error) {
    Report(error.what());  // the file cannot be opened or read
    file_.hex.reset();
  }
  if (hex_error_) Report(*hex_error_);
  output_.Finish(index_, std::move(file_));
}

}  // namespace

void DecodeFile(const DecodingSettings& settings, std::size_t index, const std::string& path,
                OrderedOutput& output) {
  FileDecoding(settings, index, path, output).Run();
}

}  // namespace tavrik::cli
