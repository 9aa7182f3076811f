// PermissionBitsObeyed: while it lives, the calling thread meets the
// permission bits of files and directories as their owner would, even when
// it runs as root, so that a test of "File access denied" checks the same
// refusal as root (as CI runs) as for any user. It drops the capabilities
// that let root read and write past the bits (CAP_DAC_OVERRIDE and
// CAP_DAC_READ_SEARCH) from the thread's effective set and raises them again
// when it goes; for a user without them it changes nothing. Only the calling
// thread is affected: the code under test must open its files on it.
#ifndef TAVRIK_TESTING_PERMISSION_BITS_H_
#define TAVRIK_TESTING_PERMISSION_BITS_H_

#include <cstdint>

namespace tavrik::testing {

class PermissionBitsObeyed {
 public:
  // Throws std::system_error when the capabilities cannot be changed.
  PermissionBitsObeyed();
  ~PermissionBitsObeyed();
  PermissionBitsObeyed(const PermissionBitsObeyed&) = delete;
  PermissionBitsObeyed& operator=(const PermissionBitsObeyed&) = delete;

 private:
  std::uint32_t effective_before_ = 0;  // the low word, where both capabilities lie
};

}  // namespace tavrik::testing

#endif  // TAVRIK_TESTING_PERMISSION_BITS_H_
