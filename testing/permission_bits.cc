#include "permission_bits.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace tavrik::testing {
namespace {

constexpr std::uint32_t kOverrides =
    (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

struct Capabilities {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};  // 0: this thread
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
};

Capabilities Current() {
  Capabilities caps;
  if (::syscall(SYS_capget, &caps.header, caps.data) != 0) {
    throw std::system_error(errno, std::generic_category(), "capget");
  }
  return caps;
}

void SetEffective(std::uint32_t effective) {
  Capabilities caps = Current();
  caps.data[0].effective = effective;
  if (::syscall(SYS_capset, &caps.header, caps.data) != 0) {
    throw std::system_error(errno, std::generic_category(), "capset");
  }
}

}  // namespace

PermissionBitsObeyed::PermissionBitsObeyed() : effective_before_(Current().data[0].effective) {
  SetEffective(effective_before_ & ~kOverrides);
}

PermissionBitsObeyed::~PermissionBitsObeyed() {
  // Raising back what the thread had is always allowed; should it fail, the
  // tests after this one would run with fewer rights than they assume.
  try {
    SetEffective(effective_before_);
  } catch (const std::system_error& error) {
    std::fprintf(stderr, "cannot restore the thread's capabilities: %s\n", error.what());
    std::abort();
  }
}

}  // namespace tavrik::testing
