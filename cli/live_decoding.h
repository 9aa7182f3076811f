// The live reception of tavrik-decode, --live HOST:PORT [--record FILE]:
// the frames a sound modem's KISS server sends are printed as they arrive,
// in the chosen form, one flush per frame, and recorded as a capture when
// asked, until the stop signal (SIGINT or SIGTERM in the program).
//
// Each frame received goes to the recording, then to the output, then to
// the further sinks the caller adds. The frames are printed exactly as
// decoding the recording afterwards prints them (each telemetry frame with
// its own timestamp record); the CSV and JSON "file" column is the
// recording's path, or HOST:PORT when nothing is recorded. A recording
// that fails (a full disk) is reported once and stopped, and the frames go
// on being printed; so does any other sink that fails.
#ifndef TAVRIK_CLI_LIVE_DECODING_H_
#define TAVRIK_CLI_LIVE_DECODING_H_

#include <ostream>
#include <vector>

#include "cli/options.h"
#include "decoder/frames/date_time_text.h"
#include "decoder/live/frame_reception.h"
#include "decoder/live/frame_sink.h"
#include "decoder/live/live_receiver.h"
#include "decoder/live/stop_signal.h"

namespace tavrik::cli {

struct LiveControls {
  const StopSignal& stop;
  LiveReceiverOptions receiver{};  // the waits, which tests replace
  // The reception times of frames the server does not time.
  UtcClock clock = SystemUtcMilliseconds;
  // Further sinks, after the recording and the output; each must outlive
  // the run.
  std::vector<FrameSink*> sinks{};
};

// Runs the reception of `options` (options.live set) until `controls.stop`
// is requested. Frames to `out`, messages to `err`. Returns kExitSuccess,
// or kExitFailure when the recording could not be made, the server was
// never reached, a sink failed (the recording lost frames), or the output
// could not be written (which ends the run).
int RunLiveDecoding(const Options& options, std::ostream& out, std::ostream& err,
                    const DateTimeFormat& format, const LiveControls& controls);

}  // namespace tavrik::cli

#endif  // TAVRIK_CLI_LIVE_DECODING_H_
