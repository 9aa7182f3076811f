/*
 * Checks ParseKissServerAddress against two tables. Valid texts must parse to the expected host
 * and port, and Text must give the text back unchanged. Invalid texts must throw a DecoderError
 * with exactly the expected message.
 */
#include "decoder/live/kiss_server_address.h"

#include <gtest/gtest.h>

#include "decoder/decoder_error.h"

namespace tavrik {
namespace {

TEST(KissServerAddress, ReadsHostAndPort) {
  // Each written_back equals its text, so parsing then writing round-trips, including a scoped
  // IPv6 address and the ports 1 and 65535.
  const struct {
    const char* text;
    KissServerAddress address;
    const char* written_back;
  } cases[] = {
      {"127.0.0.1:8001", {"127.0.0.1", 8001}, "127.0.0.1:8001"},
      {"localhost:8100", {"localhost", 8100}, "localhost:8100"},
      {"[::1]:8105", {"::1", 8105}, "[::1]:8105"},
      {"[fe80::1%eth0]:1", {"fe80::1%eth0", 1}, "[fe80::1%eth0]:1"},
      {"modem.example:65535", {"modem.example", 65535}, "modem.example:65535"},
  };
  for (const auto& c : cases) {
    const KissServerAddress address = ParseKissServerAddress(c.text);
    // Streaming c.text names the failing case, which the loop would not otherwise show.
    EXPECT_EQ(address, c.address) << c.text;
    EXPECT_EQ(address.Text(), c.written_back) << c.text;
  }
}

TEST(KissServerAddress, SaysWhatIsWrong) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"localhost", "'localhost' is not HOST:PORT"},
      {"", "'' is not HOST:PORT"},
      {":8001", "':8001' names no host"},
      {"[]:8001", "'[]:8001' names no host"},
      {"::1:8001", "'::1:8001': an IPv6 address goes in brackets, as in [::1]:8001"},
      {"[::1]8001", "'[::1]8001' is not [IPv6 address]:PORT"},
      {"[::1", "'[::1' is not [IPv6 address]:PORT"},
      {"host:", "'host:': the port must be a number from 1 to 65535"},
      {"host:0", "'host:0': the port must be a number from 1 to 65535"},
      {"host:65536", "'host:65536': the port must be a number from 1 to 65535"},
      {"host:80x", "'host:80x': the port must be a number from 1 to 65535"},
      {"host:-1", "'host:-1': the port must be a number from 1 to 65535"},
      {"host:+80", "'host:+80': the port must be a number from 1 to 65535"},
  };
  for (const auto& c : cases) {
    try {
      ParseKissServerAddress(c.text);
      // Reached only when parsing did not throw; ADD_FAILURE lets the loop go on to the other
      // cases.
      ADD_FAILURE() << c.text << ": no error";
    } catch (const DecoderError& error) {
      // The whole message is compared, so rewording any error in the parser changes what this test
      // expects.
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace tavrik
