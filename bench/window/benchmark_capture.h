// The capture both window benchmarks time: 100 MB of generated frames
// (1,071,235 of them), written into `directory` as night.kss, which also
// becomes the current directory (the decoder directory, where .HEX files
// go). Returns its path, or nothing after saying on standard error that it
// could not be written.
#ifndef TAVRIK_BENCH_WINDOW_BENCHMARK_CAPTURE_H_
#define TAVRIK_BENCH_WINDOW_BENCHMARK_CAPTURE_H_

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "capture/capture_generator.h"
#include "testing/scratch_directory.h"

namespace tavrik::bench {

inline std::optional<std::string> WriteBenchmarkCapture(const testing::ScratchDirectory& directory) {
  std::filesystem::current_path(directory.path());
  const std::string capture = (directory.path() / "night.kss").string();
  std::ofstream out(capture, std::ios::binary);
  capture::GenerateCapture({.seed = 1, .frames = 0, .target_bytes = 100'000'000}, out);
  if (!out.flush()) {
    std::fprintf(stderr, "cannot write %s\n", capture.c_str());
    return std::nullopt;
  }
  return capture;
}

}  // namespace tavrik::bench

#endif  // TAVRIK_BENCH_WINDOW_BENCHMARK_CAPTURE_H_
