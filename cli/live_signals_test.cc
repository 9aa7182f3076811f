// The tavrik-decode program itself, started as a process: SIGINT and
// SIGTERM end a live reception with exit status 0 and the recording
// complete, or with exit status 1 when it never reached its server.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>

#include "capture/capture_builder.h"
#include "cli/decode_command.h"
#include "testing/bounded_thread.h"
#include "testing/kiss_stream.h"
#include "testing/kiss_test_server.h"
#include "testing/recorded_frames.h"
#include "testing/scratch_directory.h"
#include "testing/telemetry_fields.h"

// The environment the spawned program is given, the test's own.
extern char** environ;

namespace tavrik::cli {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads the whole file as bytes into a string; used on the files the spawned program writes.
std::string FileText(const std::filesystem::path& path) {
  const Bytes bytes = testing::ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// Starts tavrik-decode with `arguments`, its output and errors going to
// the files `out` and `err`; its process id.
pid_t Start(const std::vector<std::string>& arguments, const std::string& out,
            const std::string& err) {
  // words owns the strings argv points into, so it lives until posix_spawn has used them; argv[0]
  // is the program path, run as given with no search of PATH.
  std::vector<std::string> words = {TAVRIK_DECODE_PROGRAM};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // In the child, descriptors 1 and 2 are opened on these files, created or emptied, so the test
  // reads the program's output from them afterwards.
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  const int error = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_EQ(error, 0) << std::strerror(error);
  // A failed spawn marks the test failed and returns -1, which the callers' ASSERT_GT(pid, 0)
  // stops at.
  return error == 0 ? pid : -1;
}

// The wait status of `pid` once it has ended; killed when it does not end
// within the tests' time limit.
std::optional<int> WaitForExit(pid_t pid) {
  int status = 0;
  // Polls waitpid with WNOHANG until the child is reaped; after the time limit it is killed and
  // reaped by a blocking waitpid, so no process outlives the test, and nullopt says it did not end
  // by itself.
  if (testing::WaitUntil([&] { return ::waitpid(pid, &status, WNOHANG) == pid; })) return status;
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  return std::nullopt;
}

TEST(LiveSignals, EndTheReceptionWithTheRecordingComplete) {
  // Each signal gets its own server, directory and files, so the two runs share nothing.
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(strsignal(signal));
    testing::KissTestServer server;
    testing::ScratchDirectory files;
    const std::string recording = (files.path() / "live.kss").string();
    const std::string out = (files.path() / "out.csv").string();
    const std::string err = (files.path() / "err.txt").string();
    testing::KissStream stream;
    std::vector<Bytes> sent;
    for (std::uint16_t battery = 3000; battery < 3005; ++battery) {
      sent.push_back(capture::TelemetryFrameBytes(testing::Fields(battery)));
      stream.Frame(sent.back());
    }

    const pid_t pid = Start({"--live", server.Address(), "--record", recording, "--csv"}, out, err);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(server.Accept());
    ASSERT_TRUE(server.Send(stream.Bytes()));
    // The signal is sent only once the recording holds all five frames, so the test checks what
    // the signal leaves of a complete recording; a missing file or half-written frame counts as
    // not yet.
    ASSERT_TRUE(testing::WaitUntil([&] {
      try {
        return testing::ReadRecordedFrames(recording).size() == sent.size();
      } catch (const std::exception&) {
        return false;
      }
    }));
    ASSERT_EQ(::kill(pid, signal), 0);
    const std::optional<int> status = WaitForExit(pid);
    ASSERT_TRUE(status) << "still running after the signal";
    // Checked through WIFEXITED, so a process killed by the signal itself counts as a failure
    // rather than status 0.
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == kExitSuccess)
        << "wait status " << *status << "; " << FileText(err);

    std::vector<Bytes> recorded;
    for (const testing::RecordedFrame& frame : testing::ReadRecordedFrames(recording)) {
      recorded.push_back(frame.data);
    }
    EXPECT_EQ(recorded, sent);
    std::ostringstream decoded;
    std::ostringstream ignored;
    const std::vector<std::string_view> arguments = {"--csv", recording};
    RunDecodeCommand(arguments, decoded, ignored, DateTimeFormat::Iso8601());
    // The program's output file must match decoding its recording afterwards.
    EXPECT_EQ(FileText(out), decoded.str());
    EXPECT_NE(FileText(err).find("5 frames received, 5 of them telemetry; 5 recorded in "),
              std::string::npos)
        << FileText(err);
  }
}

TEST(LiveSignals, EndAReceptionThatNeverConnectedWithAFailure) {
  testing::KissTestServer server;
  const std::string address = server.Address();
  server.StopListening();  // nobody listens on its port any more
  testing::ScratchDirectory files;
  const std::string out = (files.path() / "out.txt").string();
  const std::string err = (files.path() / "err.txt").string();

  // No --record: the run can only try to connect and wait before each new attempt.
  const pid_t pid = Start({"--live", address}, out, err);
  ASSERT_GT(pid, 0);
  // The signal is sent after the first refusal, so it arrives during the attempts to connect.
  ASSERT_TRUE(testing::WaitUntil([&] {
    return FileText(err).find("cannot connect to ") != std::string::npos;
  }));
  ASSERT_EQ(::kill(pid, SIGINT), 0);
  const std::optional<int> status = WaitForExit(pid);
  ASSERT_TRUE(status) << "still running after the signal";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == kExitFailure)
      << "wait status " << *status << "; " << FileText(err);
  EXPECT_NE(FileText(err).find("tavrik-decode: never connected to 127.0.0.1 port "),
            std::string::npos)
      << FileText(err);
  EXPECT_EQ(FileText(out), "");
}

}  // namespace
}  // namespace tavrik::cli
