/*
 * Runs the call through a packaged_task, so its end and any exception it throws reach the future
 * done_. Join waits on that future for at most kTestWaitLimit before it joins the thread, and the
 * destructor joins a thread the test left unjoined. WaitUntil polls a condition against the same
 * limit.
 */
#include "bounded_thread.h"

#include <cstdio>
#include <cstdlib>

namespace tavrik::testing {

BoundedThread::BoundedThread(std::function<void()> run) {
  std::packaged_task<void()> task(std::move(run));
  done_ = task.get_future();
  thread_ = std::thread(std::move(task));
}

BoundedThread::~BoundedThread() {
  if (thread_.joinable()) Join();
}

std::exception_ptr BoundedThread::Join() {
  // The wait goes through the future because a thread cannot be joined with a timeout. Once the
  // future is ready, the join below returns at once.
  if (done_.wait_for(kTestWaitLimit) != std::future_status::ready) {
    std::fprintf(stderr, "BoundedThread: the call did not end within %lld s\n",
                 static_cast<long long>(kTestWaitLimit.count()));
    std::abort();
  }
  thread_.join();
  try {
    done_.get();
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
}

bool WaitUntil(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + kTestWaitLimit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace tavrik::testing
