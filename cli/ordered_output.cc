/*
 * One mutex guards turn_, parked_, parked_bytes_ and ok_. turn_changed_ is notified whenever a
 * Finish advances the turn or drains parked files. While a file has the turn, its thread writes
 * through Write; it always ends with Finish, which either completes it and then every
 * consecutively parked successor, or parks it.
 */
#include "cli/ordered_output.h"

#include "decoder/decoder_error.h"

namespace tavrik::cli {

OrderedOutput::OrderedOutput(std::ostream& out, std::ostream& err, std::size_t parked_limit)
    : out_(out), err_(err), parked_limit_(parked_limit) {}

void OrderedOutput::WaitForTurn(std::size_t index) {
  std::unique_lock lock(mutex_);
  // The predicate is checked again on each wakeup, so a notification meant for another index is
  // ignored.
  turn_changed_.wait(lock, [&] { return turn_ == index; });
}

// Nothing here checks the turn; the caller must already hold it. The buffers are cleared so that
// the caller can keep appending to them without writing anything twice.
void OrderedOutput::Write(std::string& out, std::string& err) {
  std::lock_guard lock(mutex_);
  out_.write(out.data(), static_cast<std::streamsize>(out.size()));
  err_.write(err.data(), static_cast<std::streamsize>(err.size()));
  out.clear();
  err.clear();
}

void OrderedOutput::Complete(FinishedFile& file) {
  out_.write(file.out.data(), static_cast<std::streamsize>(file.out.size()));
  err_.write(file.err.data(), static_cast<std::streamsize>(file.err.size()));
  if (file.hex) {
    try {
      file.hex->Commit();
    } catch (const DecoderError& error) {
      err_ << file.path << ": " << error.what() << '\n';
      file.ok = false;
    }
  }
  if (!file.ok) ok_ = false;
  ++turn_;
}

void OrderedOutput::Finish(std::size_t index, FinishedFile file) {
  std::unique_lock lock(mutex_);
  // A file that does not have the turn waits only while the parked total is at or above the limit;
  // below it, the file parks even if that takes the total past the limit. Example: limit 100, 90
  // parked, a 50-byte file parks and makes 140, so the next file waits for its turn.
  turn_changed_.wait(lock, [&] { return turn_ == index || parked_bytes_ < parked_limit_; });
  if (turn_ != index) {
    parked_bytes_ += file.out.size() + file.err.size();
    parked_.emplace(index, std::move(file));
    return;
  }
  Complete(file);
  // Example: index 3 completes with 4, 5 and 7 parked; 4 and 5 are written and the turn moves to
  // 6, while 7 stays parked until 6 finishes.
  for (auto next = parked_.find(turn_); next != parked_.end(); next = parked_.find(turn_)) {
    parked_bytes_ -= next->second.out.size() + next->second.err.size();
    Complete(next->second);
    parked_.erase(next);
  }
  turn_changed_.notify_all();
}

bool OrderedOutput::AllOk() {
  std::lock_guard lock(mutex_);
  return ok_;
}

}  // namespace tavrik::cli
