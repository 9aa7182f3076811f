/*
 * Builds the help from two fixed paragraphs placed around a column list that is generated from
 * kFileColumn and kFormColumns and filled to kLineWidth. The help is assembled once into a
 * function-local static and handed out as a view. The usage hint and the version line are plain
 * constants; the version is joined in at compile time from TAVRIK_VERSION.
 */
#include "cli/usage_text.h"

#include <algorithm>
#include <string>

#include "decoder/frames/frame_forms.h"

namespace tavrik::cli {
namespace {

// The lines of the help's paragraphs are at most this long.
constexpr std::size_t kLineWidth = 76;

// The help around its list of the CSV and JSON columns.
constexpr std::string_view kHelpBeforeColumns =
    R"(Usage: tavrik-decode [--csv | --json] [--hex] [--jobs N] FILE...
       tavrik-decode --live HOST:PORT [--record FILE] [--csv | --json]
Decodes the telemetry frames of TAVRIK beacon captures (.kss files) as the
TAVRIK decoder window does, for scripts and spreadsheets; or receives them
live from a sound modem's KISS TCP server. A FILE "-" is the standard
input, so that captures can be piped in:
cat a.kss b.kss | tavrik-decode --csv -

  --csv      one CSV row per frame (RFC 4180, CR LF line ends) under a header
  --json     one JSON object per frame, one per line (JSON Lines)
  --hex      also write each capture's .HEX file into the current directory
             (not with -: a .HEX file is named after its capture)
  --jobs N   decode up to N files at once (default: one per processor); the
             output is the same, in the order the FILEs are given
  --live HOST:PORT
             connect to the KISS TCP server at HOST:PORT (a name, an IPv4
             address, or an IPv6 address in brackets: [::1]:8001) and print
             each telemetry frame as it arrives, until Ctrl-C (SIGINT) or
             SIGTERM; takes no FILE, no --hex and no --jobs
  --record FILE
             with --live: record what arrives as a new capture FILE (never
             an existing one), which opens like any other .kss file; the
             file is made with the first frame, so that a reception that
             brought none leaves none
  --help     print this help and exit (-h for short)
  --version  print the version and exit (-V for short)
  --         end of the options: every argument after it is a FILE

Text form (the default): for each frame a line "Frame N", then the seven
texts the window shows for frame N: reception time, on-board time,
milliseconds, battery voltage, system current, solar panel current and PA
temperature. Each telemetry frame goes with its own timestamp record: the
n-th telemetry frame with the n-th timestamp record, leaving out a timestamp
record directly followed by a frame that is not telemetry (another station's
packet), which is that frame's own. As in the window, a frame shows its own
values only: a frame without a timestamp record of its own has an empty
reception time line, and a frame that ends before one of its fields has
empty lines from that field on. Dates follow the locale (LC_TIME, LC_ALL,
LANG); the C locale gives ISO 8601. An empty file or a file without
telemetry gives the window's status line instead. With several FILEs, each
file's block starts with a line "File PATH".

)";
constexpr std::string_view kHelpAfterColumns =
    R"(Times are ISO 8601 UTC; the reception time keeps its milliseconds
(2022-11-23T23:08:02.501Z). A timestamp record stored as text is given in
the same form where it reads as a UTC date and time, otherwise as its text.
Numbers use "." whatever the locale: volts with 3 decimals, currents in mA,
the temperature in degrees C with 1 decimal, and the on-board clock's offset
(the on-board time with its milliseconds minus the reception time) in
seconds with 3 decimals. A value that cannot be read is an empty field (CSV)
or null (JSON). The reception time is that of the frame's own timestamp
record: as in the window, a frame without one gets none.

Errors go to standard error as "FILE: message", or "FILE: frame N: message"
for a frame that cannot be decoded; decoding goes on with the next frame or
file. A capture cut off inside a record gives every frame before the cut,
then "FILE: Read beyond end of file"; --hex writes those frames. An empty
file is an error too; a file without telemetry is told on standard error
and is not (its CSV is the header alone, its JSON no line).

Live reception: direwolf serves KISS on port 8001 (KISSPORT), UZ7HO-style
sound modems usually on 8100 (some 8105). Each data frame of any KISS port
is recorded as a timestamp record of its reception time (UTC milliseconds:
the server's own timestamp frame when it sends one, else this computer's
clock) followed by the frame, both in one write: a crash loses at most the
frame being written. Frames are printed as decoding the recording would
print them, one flush per frame; the "file" column is the recording's path,
or HOST:PORT when nothing is recorded. A server that is not there or
refuses is tried again after 1 s, then 2, 4, ... up to 30 s; a lost
connection is taken up again at once, the frame it cut discarded. Frames
with a bad escape, frames over 64 KiB and bytes before a first FEND are
dropped and counted in the summary on standard error at the end. A
recording that fails (a full disk) is reported once and stopped, and the
frames go on being printed.

Exit status: 0 when everything was decoded, 1 when anything failed, 2 for a
wrong command line. With --live, 0 once stopped by SIGINT or SIGTERM, 1
when the server was never reached or the recording could not be made or
lost frames.
)";

// `text`, one line, broken at spaces into lines of at most kLineWidth
// characters (a longer word alone on its line), each ending in "\n".
std::string FilledLines(std::string_view text) {
  // line_start marks where the current line begins, so lines.size() - line_start is the current
  // line's length so far.
  std::string lines;
  std::size_t line_start = 0;
  while (!text.empty()) {
    // find gives npos when no space is left; the min turns that into the end of the text, so the
    // last word runs to the end.
    const std::size_t word_end = std::min(text.find(' '), text.size());
    const std::string_view word = text.substr(0, word_end);
    // The first word on a line gets no separator. Each later word gets one space, or a line break
    // when the space and the word would pass kLineWidth. Example: 70 characters on the line and a
    // 6-character word give 70 + 1 + 6 = 77 > 76, so the word starts a new line. A word longer
    // than kLineWidth still goes whole onto its own line.
    if (lines.size() > line_start) {
      if (lines.size() - line_start + 1 + word.size() > kLineWidth) {
        lines += '\n';
        line_start = lines.size();
      } else {
        lines += ' ';
      }
    }
    lines += word;
    // Removes the word and the space after it; at the last word word_end equals text.size(), and
    // the min keeps remove_prefix within range.
    text.remove_prefix(std::min(word_end + 1, text.size()));
  }
  // The last line gets its newline here; an empty text gives just "\n".
  return lines + '\n';
}

// "CSV and JSON columns: file, frame, ...", the columns of the forms.
std::string ColumnsParagraph() {
  // The file column comes first, then each form column's shown name. The period is added before
  // filling, so it always stays on the line of the last name.
  std::string text = "CSV and JSON columns: ";
  text += kFileColumn;
  for (const FrameValue& column : kFormColumns) {
    text += ", ";
    text += column.shown.column;
  }
  return FilledLines(text + '.');
}

}  // namespace

// The same two usage lines that open the help, followed by a pointer to --help.
const std::string_view kUsageHint =
    "Usage: tavrik-decode [--csv | --json] [--hex] [--jobs N] FILE...\n"
    "       tavrik-decode --live HOST:PORT [--record FILE] [--csv | --json]\n"
    "(tavrik-decode --help for more)\n";

std::string_view HelpText() {
  // Being a function-local static, the text is built on the first call; C++ makes that
  // initialisation thread-safe, and the returned view stays valid for the rest of the program.
  static const std::string text =
      std::string(kHelpBeforeColumns) + ColumnsParagraph() + std::string(kHelpAfterColumns);
  return text;
}

// TAVRIK_VERSION must expand to a string literal, since it is joined to its neighbours by literal
// concatenation.
const std::string_view kVersionText = "tavrik-decode " TAVRIK_VERSION "\n";

}  // namespace tavrik::cli
