// Every window test runs in a home of its own: before main, HOME and the
// XDG configuration, data, cache and state folders are pointed at a
// temporary directory (removed at exit), and QStandardPaths' test mode is
// on, so that neither the program's settings nor Qt's own (the file
// dialog's QtProject.conf) are read from or written to the user's. The
// program's settings start empty in each process; FreshProgramSettings
// empties them again for a test that needs the first run's look.
#ifndef TAVRIK_UI_TEST_HOME_H_
#define TAVRIK_UI_TEST_HOME_H_

namespace tavrik::ui::testing {

// Empties the program's settings when made: a member placed before the
// windows of a test fixture.
struct FreshProgramSettings {
  FreshProgramSettings();
};

}  // namespace tavrik::ui::testing

#endif  // TAVRIK_UI_TEST_HOME_H_
