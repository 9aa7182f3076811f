/*
 * Appends a stored KISS frame to `out` with each FESC TFEND or FESC TFESC pair turned back into
 * FEND or FESC; HasEscape tells whether a frame holds any FESC at all.
 */
#include "kiss_unescape.h"

#include <algorithm>
#include <cstring>

#include "kiss.h"

namespace tavrik {

void KissUnescape(std::span<const std::uint8_t> stored, std::vector<std::uint8_t>& out) {
  auto next = stored.begin();
  for (;;) {
    const auto escape = std::find(next, stored.end(), kFesc);
    out.insert(out.end(), next, escape);
    // A FESC as the last byte is dropped, and a FESC followed by anything else is dropped together
    // with that byte.
    if (escape == stored.end() || escape + 1 == stored.end()) return;
    if (escape[1] == kTfend) {
      out.push_back(kFend);
    } else if (escape[1] == kTfesc) {
      out.push_back(kFesc);
    }
    next = escape + 2;
  }
}

bool HasEscape(std::span<const std::uint8_t> stored) {
  return !stored.empty() && std::memchr(stored.data(), kFesc, stored.size()) != nullptr;
}

}  // namespace tavrik
