// kiss-soak-server: the KISS server of scripts/live-soak, on 127.0.0.1.
//
//   kiss-soak-server serve FRAMES DROP_EVERY PORT_FILE EXPECTED_SIZE_FILE
//     writes the port it listens on to PORT_FILE and the size the
//     recording of all frames will have to EXPECTED_SIZE_FILE, then sends
//     FRAMES telemetry frames as fast as the connection takes them. After
//     every DROP_EVERY frames it sends half of the next frame and drops
//     the connection; the next connection starts with that frame whole.
//     Once all are sent, it waits for the client to close the connection.
//   kiss-soak-server check FRAMES RECORDING
//     checks that RECORDING holds frames 0 to FRAMES-1, each exactly once,
//     in order, each as sent.
//
// Frame i carries i in its on-board time, and every fifth one FEND filler,
// so that escaping is exercised.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "capture/capture_builder.h"
#include "decoder/capture/capture_records.h"
#include "testing/kiss_stream.h"
#include "testing/kiss_test_server.h"
#include "testing/recorded_frames.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

constexpr std::uint32_t kFirstOnboardTime = 1651315480;
constexpr std::uint64_t kFramesPerSend = 256;

Bytes FrameData(std::uint64_t i) {
  const tavrik::capture::TelemetryFields fields{
      .milliseconds = static_cast<std::uint16_t>(i % 1000),
      .onboard_time = static_cast<std::uint32_t>(kFirstOnboardTime + i),
      .solar_current = 200,
      .system_current = 300,
      .battery_voltage = static_cast<std::uint16_t>(3000 + i % 1000),
      .pa_temperature = 250};
  return tavrik::capture::TelemetryFrameBytes(fields, i % 5 == 0 ? 0xC0 : 0x00);
}

Bytes KissFrame(std::uint64_t i) {
  return tavrik::testing::KissStream().Frame(FrameData(i)).Bytes();
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path);
  out << text << '\n';
  if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

int Serve(std::uint64_t frames, std::uint64_t drop_every, const std::string& port_file,
          const std::string& size_file) {
  tavrik::testing::KissTestServer server;
  std::uint64_t expected_size = 0;
  std::vector<std::uint8_t> records;
  for (std::uint64_t i = 0; i < frames; ++i) {
    records.clear();
    tavrik::AppendReceivedFrameRecords(0, FrameData(i), records);
    expected_size += records.size();
  }
  WriteText(size_file, std::to_string(expected_size));
  WriteText(port_file, std::to_string(server.Port()));

  std::chrono::steady_clock::time_point start;
  std::uint64_t next = 0;
  std::uint64_t connections = 0;
  while (next < frames) {
    if (!server.Accept(60s)) {
      std::cerr << "kiss-soak-server: no connection within 60 s\n";
      return 1;
    }
    if (connections++ == 0) start = std::chrono::steady_clock::now();
    const std::uint64_t drop_at = drop_every == 0 ? frames : std::min(frames, next + drop_every);
    while (next < drop_at) {
      Bytes batch;
      for (const std::uint64_t end = std::min(drop_at, next + kFramesPerSend); next < end; ++next) {
        const Bytes frame = KissFrame(next);
        batch.insert(batch.end(), frame.begin(), frame.end());
      }
      if (!server.Send(batch)) {
        std::cerr << "kiss-soak-server: the client stopped taking frames\n";
        return 1;
      }
    }
    if (next < frames) {
      const Bytes cut = KissFrame(next);
      server.Send(std::span(cut).first(cut.size() / 2));
      server.Drop();
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << "sent " << frames << " frames over " << connections << " connections in " << seconds
            << " s\n"
            << std::flush;
  if (!server.WaitForClientClose(600s)) {
    std::cerr << "kiss-soak-server: the client did not close the connection\n";
    return 1;
  }
  return 0;
}

int Check(std::uint64_t frames, const std::string& recording) {
  const std::vector<tavrik::testing::RecordedFrame> recorded =
      tavrik::testing::ReadRecordedFrames(recording);
  if (recorded.size() != frames) {
    std::cerr << "kiss-soak-server: " << recorded.size() << " frames recorded, not " << frames
              << "\n";
    return 1;
  }
  std::uint64_t previous_ms = 0;
  for (std::uint64_t i = 0; i < frames; ++i) {
    if (recorded[i].data != FrameData(i)) {
      std::cerr << "kiss-soak-server: recorded frame " << i << " is not frame " << i << " sent\n";
      return 1;
    }
    if (recorded[i].reception_ms < previous_ms) {
      std::cerr << "kiss-soak-server: frame " << i << " received before the one before it\n";
      return 1;
    }
    previous_ms = recorded[i].reception_ms;
  }
  std::cout << "recording holds frames 0 to " << frames - 1 << ", each once, in order\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  try {
    if (arguments.size() == 5 && arguments[0] == "serve") {
      return Serve(std::stoull(arguments[1]), std::stoull(arguments[2]), arguments[3],
                   arguments[4]);
    }
    if (arguments.size() == 3 && arguments[0] == "check") {
      return Check(std::stoull(arguments[1]), arguments[2]);
    }
  } catch (const std::exception& error) {
    std::cerr << "kiss-soak-server: " << error.what() << "\n";
    return 1;
  }
  std::cerr << "usage: kiss-soak-server serve FRAMES DROP_EVERY PORT_FILE EXPECTED_SIZE_FILE\n"
               "       kiss-soak-server check FRAMES RECORDING\n";
  return 2;
}
