#include "decoder/capture/kiss_unescape.h"

#include <cstring>

#include "decoder/capture/kiss.h"

namespace tavrik {

std::size_t KissUnescapeInto(std::span<const std::uint8_t> stored, std::uint8_t* out,
                             bool* regular) {
  bool all_regular = true;
  // Eight bytes at a time while they hold no FESC; a plain loop beats
  // searching for each FESC in frames of a few dozen bytes that may hold
  // many.
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kFescs = kOnes * kFesc;
  std::uint8_t* next = out;
  const std::uint8_t* in = stored.data();
  const std::uint8_t* const end = in + stored.size();
  while (in != end) {
    if (end - in >= 8) {
      std::uint64_t word;
      std::memcpy(&word, in, 8);
      const std::uint64_t x = word ^ kFescs;  // a zero byte where a FESC is
      if (((x - kOnes) & ~x & (kOnes << 7)) == 0) {
        std::memcpy(next, in, 8);
        in += 8;
        next += 8;
        continue;
      }
    }
    const std::uint8_t byte = *in++;
    if (byte != kFesc) {
      *next++ = byte;
    } else if (in != end) {
      // Without branches on what follows the FESC, which varies.
      const std::uint8_t escaped = *in++;
      *next = escaped == kTfend ? kFend : kFesc;
      const bool known = (escaped == kTfend) | (escaped == kTfesc);
      next += known;
      all_regular &= known;
    } else {
      all_regular = false;  // a FESC at the end
    }
  }
  if (regular != nullptr) {
    // A FEND is stored only raw, inside a timestamp record's raw run: no
    // escaping writes one.
    *regular = all_regular &&
               (stored.empty() || std::memchr(stored.data(), kFend, stored.size()) == nullptr);
  }
  return static_cast<std::size_t>(next - out);
}

void KissUnescape(std::span<const std::uint8_t> stored, std::vector<std::uint8_t>& out) {
  const std::size_t start = out.size();
  out.resize(start + stored.size());
  out.resize(start + KissUnescapeInto(stored, out.data() + start));
}

}  // namespace tavrik
