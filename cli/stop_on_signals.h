// StopOnSignals: while it lives, SIGINT and SIGTERM request a stop of the
// live reception instead of ending the process at once, so that it ends
// with its recording complete. The actions before are put back after.
#ifndef TAVRIK_CLI_STOP_ON_SIGNALS_H_
#define TAVRIK_CLI_STOP_ON_SIGNALS_H_

#include <signal.h>

#include "decoder/live/stop_signal.h"

namespace tavrik::cli {

class StopOnSignals {
 public:
  // `stop` must outlive the object; one object at a time.
  explicit StopOnSignals(const StopSignal& stop);
  ~StopOnSignals();
  StopOnSignals(const StopOnSignals&) = delete;
  StopOnSignals& operator=(const StopOnSignals&) = delete;

 private:
  struct sigaction interrupt_before_ {};
  struct sigaction terminate_before_ {};
};

}  // namespace tavrik::cli

#endif  // TAVRIK_CLI_STOP_ON_SIGNALS_H_
