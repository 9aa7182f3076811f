// HexDump: bytes laid out for a person checking them by hand: lines of 16
// bytes, each opening with the offset of its first byte in hexadecimal (at
// least four digits, as many as the last line's offset needs), two spaces,
// then its bytes as HexText without the last space. Every line ends with
// '\n'; no bytes make the empty text.
#ifndef TAVRIK_DECODER_CAPTURE_HEX_DUMP_H_
#define TAVRIK_DECODER_CAPTURE_HEX_DUMP_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace tavrik {

inline constexpr std::size_t kHexDumpBytesPerLine = 16;

std::string HexDump(std::span<const std::uint8_t> bytes);

}  // namespace tavrik

#endif  // TAVRIK_DECODER_CAPTURE_HEX_DUMP_H_
