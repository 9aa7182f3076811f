// TmpfsMount: a tmpfs of a test's own on a directory, for as long as the
// object lives, to meet a full or read-only disk for real. Only root with
// the right to mount can have one: mounted() says whether it is there and
// why_not() why it is not, so that a test can skip with the reason. Under
// CI (CI=true), which runs as root and can always mount one, a test fails
// instead, so that it never goes unrun there unnoticed.
#ifndef TAVRIK_TESTING_TMPFS_MOUNT_H_
#define TAVRIK_TESTING_TMPFS_MOUNT_H_

#include <filesystem>
#include <string>

namespace tavrik::testing {

bool RunningAsRoot();

// Whether a missing tmpfs fails the test rather than skipping it: CI=true.
bool MountRequired();

// In a GoogleTest test: skips it, with the reason, when `mount` is not
// there, or fails it where MountRequired().
#define TAVRIK_SKIP_UNLESS_MOUNTED(mount)                                   \
  do {                                                                      \
    if (!(mount).mounted()) {                                               \
      if (::tavrik::testing::MountRequired()) FAIL() << (mount).why_not(); \
      GTEST_SKIP() << (mount).why_not();                                    \
    }                                                                       \
  } while (false)

class TmpfsMount {
 public:
  // Mounts a tmpfs with `options` ("size=64k") on `directory`, which must
  // exist.
  TmpfsMount(const std::filesystem::path& directory, std::string options);
  ~TmpfsMount();
  TmpfsMount(const TmpfsMount&) = delete;
  TmpfsMount& operator=(const TmpfsMount&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& why_not() const { return why_not_; }

  // Remounts it read-only; false (errno set) when that fails.
  bool MakeReadOnly();

 private:
  std::filesystem::path directory_;
  std::string options_;
  bool mounted_ = false;
  std::string why_not_;
};

}  // namespace tavrik::testing

#endif  // TAVRIK_TESTING_TMPFS_MOUNT_H_
