// OrderedOutput: lets the files of one run be decoded at the same time on
// several threads while what they print and the .HEX files they put in
// place come out exactly as if they were decoded one after the other.
//
// The first unfinished file has the turn: it writes as it goes. A later
// file keeps its output until it has the turn; once decoded, it is parked
// whole, and written as soon as every file before it has been, unless too
// much is parked already, in which case it waits for its turn.
#ifndef TAVRIK_CLI_ORDERED_OUTPUT_H_
#define TAVRIK_CLI_ORDERED_OUTPUT_H_

#include <condition_variable>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>

#include "decoder/capture/hex_file.h"

namespace tavrik::cli {

// What a decoded file leaves to be done in its turn.
struct FinishedFile {
  std::string out;
  std::string err;
  std::string path;
  std::unique_ptr<HexFileWriter> hex;  // put in place in the file's turn
  bool ok = true;
};

class OrderedOutput {
 public:
  // `out` and `err` must outlive this object.
  OrderedOutput(std::ostream& out, std::ostream& err, std::size_t parked_limit);

  // Blocks until file `index` has the turn.
  void WaitForTurn(std::size_t index);

  // Writes for file `index`, which has the turn.
  void Write(std::string& out, std::string& err);

  // File `index` is decoded: writes what it left when it has the turn (and
  // then whatever the files after it parked), or parks it.
  void Finish(std::size_t index, FinishedFile file);

  // True when every file so far and the output itself went well.
  bool AllOk();

 private:
  void Complete(FinishedFile& file);  // with the lock held, in the file's turn

  std::ostream& out_;
  std::ostream& err_;
  const std::size_t parked_limit_;
  std::mutex mutex_;
  std::condition_variable turn_changed_;
  std::size_t turn_ = 0;
  std::map<std::size_t, FinishedFile> parked_;
  std::size_t parked_bytes_ = 0;
  bool ok_ = true;
};

}  // namespace tavrik::cli

#endif  // TAVRIK_CLI_ORDERED_OUTPUT_H_
