/*
 * Tests ParseOptions by feeding it argument lists and comparing the resulting Options fields
 * (action, format, hex flag, files, jobs, live address, record path) and the exact error text.
 * Each table-driven test parses every row on its own and attaches the printed arguments to each
 * expectation, so a failure names its row. The rows fix the order rules: --help, -h, --version and
 * -V win over files and options around them, even an unknown option after them, while an unknown
 * option before --help is still an error; the first "--" ends the options and every later
 * argument, another "--" included, is a file.
 */
#include "cli/options.h"

#include <gtest/gtest.h>

namespace tavrik::cli {
namespace {

using Action = Options::Action;
using Files = std::vector<std::string>;

// ParseOptions takes a span; this one views the initializer list's own storage, which lasts for
// the duration of the call.
Options Parse(std::initializer_list<std::string_view> arguments) {
  return ParseOptions(std::span<const std::string_view>(arguments.begin(), arguments.size()));
}

// Each row must parse with no error into this action, format, hex flag and file list. The rows
// show that a repeated --csv is accepted, that --json after a file still sets the format, that a
// lone "-" is a file, and that after "--" even "--csv", "-x", "-h" and "-V" are files.
TEST(OptionsTest, AcceptsTheFormsOfTheCommandLine) {
  const struct {
    std::initializer_list<std::string_view> arguments;
    Action action;
    OutputFormat format;
    bool write_hex;
    Files files;
  } cases[] = {
      {{"a.kss"}, Action::kDecode, OutputFormat::kText, false, {"a.kss"}},
      {{"--csv", "a.kss", "b.kss"}, Action::kDecode, OutputFormat::kCsv, false, {"a.kss", "b.kss"}},
      {{"--hex", "a.kss", "--json"}, Action::kDecode, OutputFormat::kJson, true, {"a.kss"}},
      {{"--csv", "--csv", "a.kss"}, Action::kDecode, OutputFormat::kCsv, false, {"a.kss"}},
      {{"--", "--csv", "-x"}, Action::kDecode, OutputFormat::kText, false, {"--csv", "-x"}},
      {{"-", "--", "--"}, Action::kDecode, OutputFormat::kText, false, {"-", "--"}},
      {{"--help", "--bogus"}, Action::kHelp, OutputFormat::kText, false, {}},
      {{"a.kss", "--version", "--csv", "--json"}, Action::kVersion, OutputFormat::kText, false, {}},
      {{"-h", "--bogus"}, Action::kHelp, OutputFormat::kText, false, {}},
      {{"a.kss", "-V", "--csv", "--json"}, Action::kVersion, OutputFormat::kText, false, {}},
      {{"--", "-h", "-V"}, Action::kDecode, OutputFormat::kText, false, {"-h", "-V"}},
  };
  for (const auto& c : cases) {
    const Options options = Parse(c.arguments);
    // The arguments printed as gtest prints a vector; streamed after each expectation so that a
    // failure shows which row it came from.
    const std::string shown = ::testing::PrintToString(std::vector<std::string_view>(c.arguments));
    EXPECT_EQ(options.error, "") << shown;
    EXPECT_EQ(options.action, c.action) << shown;
    EXPECT_EQ(options.format, c.format) << shown;
    EXPECT_EQ(options.write_hex, c.write_hex) << shown;
    EXPECT_EQ(options.files, c.files) << shown;
  }
}

// Each row must give exactly this error text. The rows show that matching is exact and
// case-sensitive ("-c", "--CSV"), that a "--" with nothing after it still leaves no FILE, that
// --jobs rejects a non-number, 257, a trailing "2x" and an empty value, that --live excludes FILE
// arguments (including "-"), --hex and --jobs, and that --record needs a non-empty FILE and needs
// --live.
TEST(OptionsTest, RejectsWhatCannotRun) {
  const struct {
    std::initializer_list<std::string_view> arguments;
    const char* error;
  } cases[] = {
      {{}, "no FILE given"},
      {{"--hex", "--"}, "no FILE given"},
      {{"--csv", "--json", "a.kss"}, "--csv and --json cannot be used together"},
      {{"a.kss", "-c"}, "unknown option '-c'"},
      {{"--CSV", "a.kss"}, "unknown option '--CSV'"},
      {{"--bogus", "--help"}, "unknown option '--bogus'"},
      {{"--jobs"}, "--jobs needs a number"},
      {{"--jobs", "x", "a.kss"}, "--jobs takes a number from 1 to 256, not 'x'"},
      {{"--jobs=257", "a.kss"}, "--jobs takes a number from 1 to 256, not '257'"},
      {{"--jobs=2x", "a.kss"}, "--jobs takes a number from 1 to 256, not '2x'"},
      {{"--hex", "a.kss", "-"},
       "--hex cannot be used with - (the standard input): a .HEX file is named after its "
       "capture"},
      {{"--live"}, "--live needs HOST:PORT"},
      {{"--live", "modem"}, "--live: 'modem' is not HOST:PORT"},
      {{"--live=modem:0"}, "--live: 'modem:0': the port must be a number from 1 to 65535"},
      {{"--live", "modem:8001", "a.kss"}, "--live cannot be used with FILE arguments"},
      {{"--live", "modem:8001", "-"}, "--live cannot be used with FILE arguments"},
      {{"--hex", "--live", "modem:8001"},
       "--hex cannot be used with --live: a .HEX file is written from a whole capture (decode "
       "the recording afterwards)"},
      {{"--live", "modem:8001", "--jobs", "2"}, "--jobs cannot be used with --live"},
      {{"--live", "modem:8001", "--csv", "--json"}, "--csv and --json cannot be used together"},
      {{"--live", "modem:8001", "--record"}, "--record needs a FILE"},
      {{"--live", "modem:8001", "--record="}, "--record needs a FILE"},
      {{"--record", "live.kss", "a.kss"}, "--record needs --live"},
      {{"--jobs=", "a.kss"}, "--jobs takes a number from 1 to 256, not ''"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Parse(c.arguments).error, c.error)
        << ::testing::PrintToString(std::vector<std::string_view>(c.arguments));
  }
}

// No --jobs leaves jobs at 0, which the message reads as one per processor. The separate-argument
// form and the "=" form give the same number, and the number taken by --jobs is not also counted
// as a file.
TEST(OptionsTest, JobsTakeTheirNumberInEitherForm) {
  EXPECT_EQ(Parse({"a.kss"}).jobs, 0u) << "one per processor";
  EXPECT_EQ(Parse({"--jobs", "3", "a.kss"}).jobs, 3u);
  EXPECT_EQ(Parse({"--jobs=256", "a.kss"}).jobs, 256u);
  EXPECT_EQ(Parse({"--jobs", "2", "a.kss"}).files, Files{"a.kss"});
}

// --live takes HOST:PORT either as the next argument or after "="; a bracketed IPv6 host is kept
// without its brackets ("[::1]:8100" gives "::1" and 8100). --record keeps its value as given even
// when it starts with "-". Format options may come before or after --live.
TEST(OptionsTest, AcceptsLiveReception) {
  const struct {
    std::initializer_list<std::string_view> arguments;
    KissServerAddress live;
    std::string record_path;
    OutputFormat format;
  } cases[] = {
      {{"--live", "127.0.0.1:8001"}, {"127.0.0.1", 8001}, "", OutputFormat::kText},
      {{"--live=[::1]:8100", "--record", "pass.kss", "--json"}, {"::1", 8100}, "pass.kss",
       OutputFormat::kJson},
      {{"--csv", "--record=-x.kss", "--live", "localhost:8105"}, {"localhost", 8105}, "-x.kss",
       OutputFormat::kCsv},
  };
  for (const auto& c : cases) {
    const Options options = Parse(c.arguments);
    const std::string shown = ::testing::PrintToString(std::vector<std::string_view>(c.arguments));
    EXPECT_EQ(options.error, "") << shown;
    EXPECT_EQ(options.live, c.live) << shown;
    EXPECT_EQ(options.record_path, c.record_path) << shown;
    EXPECT_EQ(options.format, c.format) << shown;
    // Live reception takes no files, so the list must stay empty.
    EXPECT_TRUE(options.files.empty()) << shown;
  }
}

}  // namespace
}  // namespace tavrik::cli
