/*
 * Publishes the StopSignal in an atomic pointer that a C-linkage handler reads, installs that
 * handler for SIGINT and SIGTERM while keeping the actions it replaces, and on destruction puts
 * those actions back before clearing the pointer.
 */
#include "cli/stop_on_signals.h"

#include <atomic>

namespace tavrik::cli {
namespace {

std::atomic<const StopSignal*> the_stop{nullptr};

extern "C" void RequestStop(int) {
  // With the pointer cleared, a signal does nothing.
  if (const StopSignal* stop = the_stop.load()) stop->Request();
}

}  // namespace

StopOnSignals::StopOnSignals(const StopSignal& stop) {
  the_stop.store(&stop);
  struct sigaction action {};
  action.sa_handler = RequestStop;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGINT, &action, &interrupt_before_);
  ::sigaction(SIGTERM, &action, &terminate_before_);
}

StopOnSignals::~StopOnSignals() {
  ::sigaction(SIGINT, &interrupt_before_, nullptr);
  ::sigaction(SIGTERM, &terminate_before_, nullptr);
  the_stop.store(nullptr);
}

}  // namespace tavrik::cli
