// The speed and memory figures of the decoder as whole processes, each
// against its reference in the same run: the core's Open + Write and every
// tavrik-decode form against `xxd -p` on the same 100 MB capture, one job
// against several on many small captures, and the peak memory of each.
// Pairs run alternately, A B A B ..., and each figure is the median of the
// pairs' ratios, so that a machine whose speed drifts still compares fairly.
//
// Run: scripts/benchmark, or
//   build-bench/bench/tavrik_command_benchmark TAVRIK_DECODE [RUNS]
// Work files are made in the current directory and reused.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "capture/capture_generator.h"
#include "decoder/presenter/decoder_controller.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::uint64_t kLargeCaptureBytes = 100'000'000;
constexpr int kSmallCaptures = 2000;
constexpr std::uint64_t kSmallCaptureBytes = 50'000;

struct Run {
  double seconds;
  double peak_mib;
};

// Runs `arguments` with standard output to `output` (a path), waits for it
// and returns its wall time and peak resident memory.
Run RunCommand(const std::vector<std::string>& arguments, const std::string& output = "/dev/null") {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::fflush(stdout);
  const Clock::time_point start = Clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    if (std::freopen(output.c_str(), "w", stdout) == nullptr ||
        std::freopen("/dev/null", "w", stderr) == nullptr) {
      std::_Exit(126);
    }
    ::execvp(argv[0], argv.data());
    std::_Exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (child < 0 || ::wait4(child, &status, 0, &usage) != child) throw std::runtime_error("cannot run " + arguments[0]);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  // tavrik-decode exits with 1 for the frames of the capture that end
  // before their fields: that is the capture, not a failure to run.
  if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) {
    throw std::runtime_error(arguments[0] + " " + (arguments.size() > 1 ? arguments[1] : "") + " failed");
  }
  return {seconds, static_cast<double>(usage.ru_maxrss) / 1024.0};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Pair {
  double ratio;      // median of A's time over B's, pair by pair
  double a_seconds;  // medians
  double b_seconds;
  double a_peak_mib;  // largest
  double b_peak_mib;
};

Pair Alternate(const std::vector<std::string>& a, const std::vector<std::string>& b, int runs) {
  std::vector<double> ratios, a_times, b_times;
  double a_peak = 0;
  double b_peak = 0;
  RunCommand(a);  // warm-up: the capture in the page cache
  RunCommand(b);
  for (int i = 0; i < runs; ++i) {
    const Run first = RunCommand(a);
    const Run second = RunCommand(b);
    ratios.push_back(first.seconds / second.seconds);
    a_times.push_back(first.seconds);
    b_times.push_back(second.seconds);
    a_peak = std::max(a_peak, first.peak_mib);
    b_peak = std::max(b_peak, second.peak_mib);
  }
  return {Median(ratios), Median(a_times), Median(b_times), a_peak, b_peak};
}

void Generate(const fs::path& path, std::uint64_t seed, std::uint64_t bytes) {
  if (fs::exists(path) && fs::file_size(path) >= bytes) return;
  std::ofstream out(path, std::ios::binary);
  tavrik::capture::GenerateCapture({.seed = seed, .frames = 0, .target_bytes = bytes}, out);
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

// The child's side of "--open-write PATH": Open and Write as the window
// does them, so that both run as a whole process like xxd.
int OpenAndWrite(const std::string& capture, bool write) {
  tavrik::DecoderView view;
  tavrik::DecoderController controller(view, tavrik::DateTimeFormat::Iso8601());
  controller.Initialise();
  controller.OpenFile(capture);
  if (write) controller.Write();
  return 0;
}

void Print(const char* what, const Pair& pair, const char* target) {
  std::printf("%-34s %6.3f x   (%.3f s against %.3f s; target %s)\n", what, pair.ratio,
              pair.a_seconds, pair.b_seconds, target);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc == 3 && (std::string(argv[1]) == "--open-write" || std::string(argv[1]) == "--open")) {
    return OpenAndWrite(argv[2], std::string(argv[1]) == "--open-write");
  }
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s TAVRIK_DECODE [RUNS]\n", argv[0]);
    return 2;
  }
  const std::string decode = fs::absolute(argv[1]).string();
  const int runs = argc > 2 ? std::max(5, std::atoi(argv[2])) : 5;
  const std::string me = fs::read_symlink("/proc/self/exe").string();

  const fs::path large = fs::absolute("benchmark-100MB.kss");
  Generate(large, 1, kLargeCaptureBytes);
  const fs::path small_directory = fs::absolute("benchmark-small");
  fs::create_directories(small_directory);
  std::vector<std::string> small_files;
  for (int i = 0; i < kSmallCaptures; ++i) {
    const fs::path file = small_directory / ("pass-" + std::to_string(i) + ".kss");
    Generate(file, 1000 + static_cast<std::uint64_t>(i), kSmallCaptureBytes);
    small_files.push_back(file.string());
  }
  const double large_mib = static_cast<double>(fs::file_size(large)) / (1 << 20);
  std::printf("capture: %s, %ju bytes; %d small captures of %ju bytes; median of %d pairs\n\n",
              large.c_str(), std::uintmax_t(fs::file_size(large)), kSmallCaptures,
              std::uintmax_t(kSmallCaptureBytes), runs);

  const std::vector<std::string> xxd = {"xxd", "-p", large.string()};
  const Pair core = Alternate({me, "--open-write", large.string()}, xxd, runs);
  Print("Open + Write (core) / xxd -p", core, "<= 0.35");
  const Pair text = Alternate({decode, large.string()}, xxd, runs);
  Print("tavrik-decode (text) / xxd -p", text, "<= 0.4");
  const Pair csv = Alternate({decode, "--csv", large.string()}, xxd, runs);
  Print("tavrik-decode --csv / xxd -p", csv, "<= 0.4");
  const Pair json = Alternate({decode, "--json", large.string()}, xxd, runs);
  Print("tavrik-decode --json / xxd -p", json, "<= 0.4");
  const Pair hex = Alternate({decode, "--hex", "--csv", large.string()}, xxd, runs);
  Print("tavrik-decode --hex --csv / xxd -p", hex, "<= 0.5");
  fs::remove("benchmark-100MB.HEX");

  std::vector<std::string> one_job = {decode, "--csv", "--jobs", "1"};
  std::vector<std::string> two_jobs = {decode, "--csv", "--jobs", "2"};
  one_job.insert(one_job.end(), small_files.begin(), small_files.end());
  two_jobs.insert(two_jobs.end(), small_files.begin(), small_files.end());
  const Pair jobs = Alternate(one_job, two_jobs, runs);
  std::printf("%-34s %6.3f x   (%.3f s against %.3f s; target >= 1.7 on 2 cores)\n",
              "--jobs 1 / --jobs 2, 2000 files", jobs.ratio, jobs.a_seconds, jobs.b_seconds);

  const Run open = RunCommand({me, "--open", large.string()});
  std::printf("\npeak memory, Open of the window's controller: %.1f MiB = %.2f x the file (target <= 1.2)\n",
              open.peak_mib, open.peak_mib / large_mib);
  std::printf("peak memory, tavrik-decode: text %.1f, --csv %.1f, --json %.1f, --hex --csv %.1f, "
              "--jobs 2 %.1f MiB (target <= 32)\n",
              text.a_peak_mib, csv.a_peak_mib, json.a_peak_mib, hex.a_peak_mib, jobs.b_peak_mib);
  return 0;
}
