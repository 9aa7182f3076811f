/*
 * Mounts a tmpfs on a test's directory only when the effective user is root, and otherwise keeps
 * the reason it did not. The mount is detached on destruction, and MakeReadOnly remounts it with
 * the same options.
 */
#include "tmpfs_mount.h"

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace tavrik::testing {

bool RunningAsRoot() { return ::geteuid() == 0; }

bool MountRequired() {
  const char* ci = std::getenv("CI");
  // Only the exact value "true" counts; an unset variable or any other value lets the test skip.
  return ci != nullptr && std::string_view(ci) == "true";
}

TmpfsMount::TmpfsMount(const std::filesystem::path& directory, std::string options)
    : directory_(directory), options_(std::move(options)) {
  if (!RunningAsRoot()) {
    why_not_ = "mounting a tmpfs needs root";
  } else if (::mount("tmpfs", directory_.c_str(), "tmpfs", 0, options_.c_str()) != 0) {
    why_not_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
  } else {
    mounted_ = true;
  }
}

TmpfsMount::~TmpfsMount() {
  // MNT_DETACH unmounts even while files on the mount are still open.
  if (mounted_) ::umount2(directory_.c_str(), MNT_DETACH);
}

bool TmpfsMount::MakeReadOnly() {
  // MS_REMOUNT changes the flags of the existing mount, so files already written stay in place.
  return ::mount("tmpfs", directory_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, options_.c_str()) ==
         0;
}

}  // namespace tavrik::testing
