// KISS un-escaping of a stored telemetry frame: FESC TFEND becomes FEND,
// FESC TFESC becomes FESC, a FESC followed by any other byte is dropped
// with that byte, a FESC that is the last byte is dropped, and every other
// byte is copied.
#ifndef TAVRIK_DECODER_CAPTURE_KISS_UNESCAPE_H_
#define TAVRIK_DECODER_CAPTURE_KISS_UNESCAPE_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tavrik {

// Writes the un-escaped form of `stored` from `out` on, which must have
// room for stored.size() bytes (un-escaping never lengthens); returns the
// length written. `regular`, when given, is set to whether `stored` holds
// no FEND and every FESC of it is followed by TFEND or TFESC: whether
// `stored` is the KISS escaping of what it un-escapes to.
std::size_t KissUnescapeInto(std::span<const std::uint8_t> stored, std::uint8_t* out,
                             bool* regular = nullptr);

// Appends the un-escaped form of `stored` to `out`.
void KissUnescape(std::span<const std::uint8_t> stored, std::vector<std::uint8_t>& out);

}  // namespace tavrik

#endif  // TAVRIK_DECODER_CAPTURE_KISS_UNESCAPE_H_
