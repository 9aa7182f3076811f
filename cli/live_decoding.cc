/*
 * Decodes a live KISS stream from a server as it arrives, printing each telemetry frame on the
 * output stream and reporting connection events and final counts on the error stream.
 * RunLiveDecoding builds a LiveDecoding, creates the optional recording, prints the CSV header,
 * then attaches the recording, the decoder itself and any extra sinks to a KissStreamReader that a
 * LiveReceiver feeds. Each received frame's records go through parser_ into pairing_, which calls
 * OnFrame once a frame is paired with its timestamp record; OnFrame formats it into text_ and
 * Print writes it out. The exit status depends on three flags: connected_, sinks_ok_ and
 * output_ok_.
 */
#include "cli/live_decoding.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/decode_command.h"
#include "cli/text_form.h"
#include "decoder/capture/kss_parser.h"
#include "decoder/decoder_error.h"
#include "decoder/frames/frame_forms.h"
#include "decoder/frames/frame_pairing.h"
#include "decoder/live/kiss_stream_reader.h"
#include "decoder/live/recording_sink.h"

namespace tavrik::cli {
namespace {

constexpr char kProgram[] = "tavrik-decode: ";

std::string Seconds(std::chrono::milliseconds delay) {
  // Rounds up to whole seconds, so 1500 ms gives "2 s", 1 ms gives "1 s" and 0 ms gives "0 s".
  return std::to_string((delay.count() + 999) / 1000) + " s";
}

// Serves as a reader sink, as the receiver's event handler and as the pairing's frame handler at
// once.
class LiveDecoding : public FrameSink, public LiveEvents, public FrameRecordHandler {
 public:
  LiveDecoding(const Options& options, std::ostream& out, std::ostream& err,
               const DateTimeFormat& format, const StopSignal& stop)
      : options_(options),
        out_(out),
        err_(err),
        stop_(stop),
        server_(options.live->host + " port " + std::to_string(options.live->port)),
        name_(options.record_path.empty() ? options.live->Text() : options.record_path),
        text_form_(format) {
    // The text form leaves file_field_ empty, since only CSV rows and JSON lines use it.
    if (options.format == OutputFormat::kCsv) file_field_ = CsvField(name_);
    if (options.format == OutputFormat::kJson) file_field_ = JsonString(name_);
  }

  // Creates the recording; false, with the message given, when it cannot.
  bool StartRecording() {
    // Without a record path there is nothing to create, which counts as success.
    if (options_.record_path.empty()) return true;
    try {
      recording_ = std::make_unique<RecordingSink>(options_.record_path);
    } catch (const DecoderError& error) {
      err_ << kProgram << options_.record_path << ": " << error.what() << '\n';
      return false;
    }
    return true;
  }

  void PrintHeader() {
    if (options_.format != OutputFormat::kCsv) return;
    // Print writes the whole of text_, so it must hold only the header here.
    text_.clear();
    AppendCsvHeader(text_);
    Print();
  }

  // The frames go to the recording, then to the output.
  void AddSinksTo(KissStreamReader& reader) {
    if (recording_) reader.AddSink(*recording_);
    reader.AddSink(*this);
  }

  // A sink that failed (the recording on a full disk): said once, and the
  // run ends with a failure.
  void SinkFailed(const DecoderError& error) {
    err_ << kProgram;
    if (!error.Path().empty()) err_ << error.Path() << ": ";
    err_ << error.what();
    // The note about the recording is added only when the recorder has stopped and the error names
    // the recording's own path.
    if (recording_ && recording_->Recorder().Stopped() &&
        error.Path() == recording_->Recorder().Path()) {
      err_ << "; recording stopped, frames are still decoded";
    }
    err_ << '\n';
    err_.flush();
    // Decoding goes on, but Ok now returns false, so the run exits with a failure.
    sinks_ok_ = false;
  }

  // After the run: the frames still waiting are printed, and the counts.
  void Finish(const KissStreamReader& reader) {
    // Called before FrameCount is read, so the frames it releases through OnFrame are included in
    // the count.
    pairing_.EndOfInput();
    const KissDeframerCounts& deframed = reader.Deframed();
    const ReceptionCounts& received = reader.Received();
    err_ << kProgram << received.frames << " frames received, " << pairing_.FrameCount()
         << " of them telemetry";
    if (recording_) {
      const CaptureRecorder& recorder = recording_->Recorder();
      err_ << "; " << recorder.FramesRecorded() << " recorded in " << recorder.Path();
    }
    err_ << '\n';
    if (!connected_) err_ << kProgram << "never connected to " << server_ << '\n';
    // The dropped line appears only when at least one of the six counts is nonzero.
    if (deframed.garbage_frames + deframed.oversized_frames + deframed.cut_frames +
            deframed.skipped_bytes + received.bad_server_times + received.other_frames !=
        0) {
      err_ << kProgram << "dropped: " << deframed.garbage_frames << " with a bad escape, "
           << deframed.oversized_frames << " over 64 KiB, " << deframed.cut_frames
           << " cut by a lost connection, " << deframed.skipped_bytes
           << " bytes before a first FEND, " << received.bad_server_times
           << " bad server timestamps, " << received.other_frames << " frames not data\n";
    }
    err_.flush();
  }

  bool Ok() const { return connected_ && sinks_ok_ && output_ok_; }

 private:
  // Decoded from the very records the recording holds.
  void OnReceivedFrame(const ReceivedFrame& frame) override { parser_.Feed(frame.records); }

  void OnFrame(const FrameRecord& record) override {
    text_.clear();
    // For CSV and JSON, completeness comes from the values; the text form returns its own verdict
    // from AppendFrame.
    bool complete = record.values.Complete();
    switch (options_.format) {
      case OutputFormat::kText:
        complete = text_form_.AppendFrame(text_, record);
        break;
      case OutputFormat::kCsv:
        AppendCsvRow(text_, file_field_, record);
        break;
      case OutputFormat::kJson:
        AppendJsonLine(text_, file_field_, record);
        break;
    }
    Print();
    // The frame's output is already written and flushed by Print before this warning goes to the
    // error stream.
    if (!complete) {
      err_ << name_ << ": frame " << record.number << ": " << InvalidIntegerMessage("$") << '\n';
      err_.flush();
    }
  }

  void Print() {
    // After the first write failure, later output is silently discarded.
    if (!output_ok_) return;
    out_ << text_;
    // Checking the stream after the flush also catches a failure from the write just before it.
    if (!out_.flush()) {
      err_ << kProgram << "the output could not be written\n";
      output_ok_ = false;
      // Asks the receiver to stop, so the run ends instead of decoding into a broken output.
      stop_.Request();
    }
  }

  void Connected() override {
    connected_ = true;
    err_ << kProgram << "connected to " << server_ << '\n';
    err_.flush();
  }

  void ConnectFailed(const std::string& reason, std::chrono::milliseconds retry_in) override {
    err_ << kProgram << "cannot connect to " << server_ << ": " << reason << "; trying again in "
         << Seconds(retry_in) << '\n';
    err_.flush();
  }

  void Disconnected(const std::string& reason, bool frame_cut,
                    std::chrono::milliseconds retry_in) override {
    err_ << kProgram << "connection to " << server_ << " lost: " << reason;
    if (frame_cut) err_ << ", the frame it cut discarded";
    // A zero delay means the receiver reconnects at once.
    if (retry_in.count() == 0) {
      err_ << "; reconnecting\n";
    } else {
      err_ << "; trying again in " << Seconds(retry_in) << '\n';
    }
    err_.flush();
  }

  const Options& options_;
  std::ostream& out_;
  std::ostream& err_;
  const StopSignal& stop_;
  const std::string server_;  // "HOST port PORT", for the messages
  const std::string name_;    // the recording, or the server's address
  std::string file_field_;    // name_ as a CSV field or JSON string
  TextForm text_form_;
  std::unique_ptr<RecordingSink> recording_;
  // Members are constructed in declaration order, so parser_ has to stay below pairing_, which it
  // is built from.
  FramePairing pairing_{*this};
  KssParser parser_{pairing_};
  std::string text_;  // one frame's output, reused
  bool connected_ = false;  // to the server, at least once
  bool sinks_ok_ = true;
  bool output_ok_ = true;
};

}  // namespace

int RunLiveDecoding(const Options& options, std::ostream& out, std::ostream& err,
                    const DateTimeFormat& format, const LiveControls& controls) {
  LiveDecoding decoding(options, out, err, format, controls.stop);
  if (!decoding.StartRecording()) return kExitFailure;
  decoding.PrintHeader();
  // Any sink's exception reaches SinkFailed through this callback instead of ending the run.
  KissStreamReader reader([&decoding](const DecoderError& error) { decoding.SinkFailed(error); },
                          controls.clock);
  decoding.AddSinksTo(reader);
  // Extra sinks are added after the recording and the decoder, so they receive each frame after
  // those two.
  for (FrameSink* const sink : controls.sinks) reader.AddSink(*sink);
  LiveReceiver receiver(*options.live, reader, decoding, controls.stop, controls.receiver);
  receiver.Run();
  // Runs only after the receiver returns, whether it stopped on request or for any other reason.
  decoding.Finish(reader);
  return decoding.Ok() ? kExitSuccess : kExitFailure;
}

}  // namespace tavrik::cli
