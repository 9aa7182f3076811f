// BoundedThread: runs a blocking call (a live reception's Run) on a thread
// of its own for a test, and joins it within a time limit. A thread that
// does not end in time aborts the test program with a message rather than
// leaving it hanging: every wait in the tests stops by itself.
#ifndef TAVRIK_TESTING_BOUNDED_THREAD_H_
#define TAVRIK_TESTING_BOUNDED_THREAD_H_

#include <chrono>
#include <exception>
#include <functional>
#include <future>
#include <thread>

namespace tavrik::testing {

inline constexpr std::chrono::seconds kTestWaitLimit{20};

class BoundedThread {
 public:
  explicit BoundedThread(std::function<void()> run);
  // Joins it as Join does, when not joined yet.
  ~BoundedThread();
  BoundedThread(const BoundedThread&) = delete;
  BoundedThread& operator=(const BoundedThread&) = delete;

  // Waits up to kTestWaitLimit for the call to end; what it threw, if
  // anything.
  std::exception_ptr Join();

 private:
  std::future<void> done_;
  std::thread thread_;
};

// Polls `condition` every millisecond until it holds or kTestWaitLimit has
// passed; whether it holds.
bool WaitUntil(const std::function<bool()>& condition);

}  // namespace tavrik::testing

#endif  // TAVRIK_TESTING_BOUNDED_THREAD_H_
