/*
 * Checks KissDeframer against tables of streams, each fed whole, byte by byte, and cut in two at
 * every offset. Further tests cover the length limit, Reset and a handler that throws. A
 * collecting handler copies each frame out, since its data span is valid only during the call.
 * Deframe feeds a stream in pieces and returns the frames with the counts.
 */
#include "decoder/live/kiss_deframer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tavrik {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A frame copied out of the handler call so it can be compared by value.
struct Frame {
  std::uint8_t port;
  std::uint8_t command;
  Bytes data;
  bool operator==(const Frame&) const = default;
};

// Lets gtest show port, command and data on a mismatch.
void PrintTo(const Frame& frame, std::ostream* out) {
  *out << "{port " << int{frame.port} << ", command " << int{frame.command} << ", "
       << ::testing::PrintToString(frame.data) << "}";
}

class Frames : public KissFrameHandler {
 public:
  void OnKissFrame(const KissFrame& frame) override {
    frames.push_back({frame.port, frame.command, Bytes(frame.data.begin(), frame.data.end())});
  }
  std::vector<Frame> frames;
};

struct Deframed {
  std::vector<Frame> frames;
  KissDeframerCounts counts;
};

// `stream` fed in pieces cut at `cuts` (ascending offsets).
Deframed Deframe(const Bytes& stream, const std::vector<std::size_t>& cuts = {}) {
  Frames handler;
  KissDeframer deframer(handler);
  // Each cut ends one piece and starts the next, and the last piece runs to the end, so with no
  // cuts the stream goes in at once. A cut at 0 or at the size gives an empty piece.
  std::size_t from = 0;
  for (std::size_t to : cuts) {
    deframer.Feed(std::span<const std::uint8_t>(stream).subspan(from, to - from));
    from = to;
  }
  deframer.Feed(std::span<const std::uint8_t>(stream).subspan(from));
  return {handler.frames, deframer.Counts()};
}

// Concatenates the parts in order.
Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes joined;
  for (const Bytes& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

// cut_frames is left at zero, since only Reset raises it.
KissDeframerCounts Counts(std::uint64_t frames, std::uint64_t skipped = 0,
                          std::uint64_t garbage = 0, std::uint64_t oversized = 0) {
  return {.frames = frames,
          .skipped_bytes = skipped,
          .garbage_frames = garbage,
          .oversized_frames = oversized};
}

struct StreamCase {
  const char* name;
  Bytes stream;
  std::vector<Frame> frames;
  KissDeframerCounts counts;
};

std::vector<StreamCase> StreamCases() {
  // In these streams 0xC0 is FEND, 0xDB FESC, 0xDC TFEND and 0xDD TFESC, as the escape case shows:
  // DB DC reads as C0 and DB DD as DB. An escaped type byte C0 gives port 12, command 0. In
  // "stream starting inside a frame", the three bytes before the first FEND are skipped, the FESC
  // among them. In "FESC before the closing FEND", the FEND after the FESC still opens the next
  // frame.
  return {
      {"one data frame", {0xC0, 0x00, 1, 2, 0xC0}, {{0, 0, {1, 2}}}, Counts(1)},
      {"shared FEND", {0xC0, 0x00, 1, 0xC0, 0x10, 2, 0xC0}, {{0, 0, {1}}, {1, 0, {2}}}, Counts(2)},
      {"repeated FENDs", {0xC0, 0xC0, 0xC0, 0x00, 1, 0xC0, 0xC0, 0xC0}, {{0, 0, {1}}}, Counts(1)},
      {"port and command nibbles",
       {0xC0, 0xF0, 0xC0, 0x79, 7, 0xC0, 0xFF, 0xC0},
       {{15, 0, {}}, {7, 9, {7}}, {15, 15, {}}},
       Counts(3)},
      {"escapes first, in the middle and last",
       {0xC0, 0x00, 0xDB, 0xDC, 1, 0xDB, 0xDD, 0xDB, 0xDC, 2, 0xDB, 0xDD, 0xC0},
       {{0, 0, {0xC0, 1, 0xDB, 0xC0, 2, 0xDB}}},
       Counts(1)},
      {"escaped type byte", {0xC0, 0xDB, 0xDC, 5, 0xC0}, {{12, 0, {5}}}, Counts(1)},
      {"TFEND and TFESC alone are data",
       {0xC0, 0x00, 0xDC, 0xDD, 0xC0},
       {{0, 0, {0xDC, 0xDD}}},
       Counts(1)},
      {"stream starting inside a frame",
       {1, 2, 0xDB, 0xC0, 0x00, 3, 0xC0},
       {{0, 0, {3}}},
       Counts(1, 3)},
      {"no FEND at all", {1, 2, 3}, {}, Counts(0, 3)},
      {"invalid escape",
       {0xC0, 0x00, 1, 0xDB, 0x41, 2, 0xC0, 0x00, 3, 0xC0},
       {{0, 0, {3}}},
       Counts(1, 0, 1)},
      {"FESC FESC",
       {0xC0, 0x00, 0xDB, 0xDB, 0xDD, 0xC0, 0x00, 3, 0xC0},
       {{0, 0, {3}}},
       Counts(1, 0, 1)},
      {"FESC before the closing FEND",
       {0xC0, 0x00, 1, 0xDB, 0xC0, 0x00, 3, 0xC0},
       {{0, 0, {3}}},
       Counts(1, 0, 1)},
      {"unclosed frame at the end", {0xC0, 0x00, 1, 0xC0, 0x00, 2}, {{0, 0, {1}}}, Counts(1)},
  };
}

// Every stream gives the same frames fed whole, byte by byte, and cut in
// two at every byte: nothing depends on where the socket's reads end.
TEST(KissDeframer, GivesTheFramesOfAStreamHoweverItIsCut) {
  for (const StreamCase& c : StreamCases()) {
    const Deframed whole = Deframe(c.stream);
    EXPECT_EQ(whole.frames, c.frames) << c.name;
    EXPECT_EQ(whole.counts, c.counts) << c.name;

    std::vector<std::size_t> every_byte;
    // Cuts at 1 through size-1 feed one byte per call.
    for (std::size_t i = 1; i < c.stream.size(); ++i) every_byte.push_back(i);
    const Deframed byte_by_byte = Deframe(c.stream, every_byte);
    EXPECT_EQ(byte_by_byte.frames, c.frames) << c.name << ", byte by byte";
    EXPECT_EQ(byte_by_byte.counts, c.counts) << c.name << ", byte by byte";

    // Cut 0 and cut size give an empty first or last piece, which must change nothing.
    for (std::size_t cut = 0; cut <= c.stream.size(); ++cut) {
      const Deframed halves = Deframe(c.stream, {cut});
      EXPECT_EQ(halves.frames, c.frames) << c.name << ", cut at " << cut;
      EXPECT_EQ(halves.counts, c.counts) << c.name << ", cut at " << cut;
    }
  }
}

// The length limit counts un-escaped bytes, type byte included, and a
// dropped frame does not take the next one with it.
TEST(KissDeframer, DropsFramesOverTheLengthLimit) {
  // Builds an opening FEND, type byte 0 and `data_size` data bytes, with no closing FEND; the
  // opening FEND of `next` closes it. A fill of 0xC0 is written escaped, two stream bytes per data
  // byte, so the limit is still counted in un-escaped bytes.
  const auto frame_of = [](std::size_t data_size, std::uint8_t fill) {
    Bytes frame{0xC0, 0x00};
    for (std::size_t i = 0; i < data_size; ++i) {
      if (fill == 0xC0) {
        frame.insert(frame.end(), {0xDB, 0xDC});
      } else {
        frame.push_back(fill);
      }
    }
    return frame;
  };
  const Bytes next{0xC0, 0x00, 9, 0xC0};
  // A data size of kMaxKissFrameSize - 1, plus the type byte, makes exactly the limit and is kept;
  // one byte more is dropped.
  const struct {
    std::size_t data_size;
    std::uint8_t fill;
    bool kept;
  } cases[] = {
      {kMaxKissFrameSize - 1, 0x55, true}, {kMaxKissFrameSize, 0x55, false},
      {kMaxKissFrameSize - 1, 0xC0, true},  // twice as long escaped
      {kMaxKissFrameSize, 0xC0, false},    {3 * kMaxKissFrameSize, 0x55, false},
  };
  for (const auto& c : cases) {
    const Bytes stream = Join({frame_of(c.data_size, c.fill), next});
    // With the unescaped fill, a cut at offset kMaxKissFrameSize ends the first piece with
    // kMaxKissFrameSize - 1 frame bytes held, so the limit is checked across two Feed calls. The
    // short cuts split the frame well before the limit.
    for (const std::vector<std::size_t>& cuts :
         {std::vector<std::size_t>{}, {2 + kMaxKissFrameSize - 2}, {100, 200, 300}}) {
      const Deframed result = Deframe(stream, cuts);
      std::vector<Frame> expected;
      if (c.kept) expected.push_back({0, 0, Bytes(c.data_size, c.fill)});
      expected.push_back({0, 0, {9}});
      EXPECT_EQ(result.frames, expected) << c.data_size << " bytes of " << int{c.fill};
      // No bytes come before the first FEND and Reset is never called, so those counts stay zero.
      EXPECT_EQ(result.counts, Counts(expected.size(), 0, 0, c.kept ? 0 : 1));
    }
  }
}

// A dropped connection: the frame it cut is discarded, and the next
// connection's stream is taken from its first FEND on.
TEST(KissDeframer, ResetDiscardsTheFrameCutByADrop) {
  // Each case feeds bytes, resets, then feeds the next stream. In "after a closing FEND", the new
  // stream's 00 2 are skipped even though the old stream ended on a FEND, because Reset waits for
  // a fresh FEND. "after a FESC" cuts a frame holding only its type byte, then skips DC 4. A frame
  // dropped for an invalid escape counts as garbage, not as cut, and the bytes after its escape
  // are not counted as skipped.
  const struct {
    const char* name;
    Bytes before_drop;
    Bytes after_drop;
    std::vector<Frame> frames;
    std::uint64_t cut;
    std::uint64_t skipped;
  } cases[] = {
      {"inside data",
       {0xC0, 0x00, 1, 0xC0, 0x00, 2},
       {0xC0, 0x00, 3, 0xC0},
       {{0, 0, {1}}, {0, 0, {3}}},
       1,
       0},
      {"after a FESC", {0xC0, 0x00, 0xDB}, {0xDC, 4, 0xC0, 0x00, 3, 0xC0}, {{0, 0, {3}}}, 1, 2},
      {"after a closing FEND",
       {0xC0, 0x00, 1, 0xC0},
       {0x00, 2, 0xC0, 0x00, 3, 0xC0},
       {{0, 0, {1}}, {0, 0, {3}}},
       0,
       2},
      {"while skipping garbage",
       {0xC0, 0x00, 0xDB, 1, 2},
       {0xC0, 0x00, 3, 0xC0},
       {{0, 0, {3}}},
       0,
       0},
  };
  for (const auto& c : cases) {
    Frames handler;
    KissDeframer deframer(handler);
    deframer.Feed(c.before_drop);
    deframer.Reset();
    deframer.Feed(c.after_drop);
    EXPECT_EQ(handler.frames, c.frames) << c.name;
    EXPECT_EQ(deframer.Counts().cut_frames, c.cut) << c.name;
    EXPECT_EQ(deframer.Counts().skipped_bytes, c.skipped) << c.name;
  }
}

// A handler that throws loses its own frame only.
TEST(KissDeframer, HandlerThatThrowsLeavesTheNextFrameWhole) {
  struct Throwing : Frames {
    void OnKissFrame(const KissFrame& frame) override {
      Frames::OnKissFrame(frame);
      if (frames.size() == 1) throw std::runtime_error("disk gone");
    }
  } handler;
  KissDeframer deframer(handler);
  const Bytes stream{0xC0, 0x00, 1, 0xC0, 0x00, 2, 0xC0};
  // The first four bytes close frame 1, and its handler throws out of Feed.
  EXPECT_THROW(deframer.Feed(std::span<const std::uint8_t>(stream).first(4)), std::runtime_error);
  // The rest must still form frame 2, because CloseFrame left the state at a frame start and the
  // buffer empty.
  deframer.Feed(std::span<const std::uint8_t>(stream).subspan(4));
  EXPECT_EQ(handler.frames, (std::vector<Frame>{{0, 0, {1}}, {0, 0, {2}}}));
}

}  // namespace
}  // namespace tavrik
