// A home of its own for every program this is linked into: the window
// tests, the window benchmarks and the screenshot and soak tools. Before
// main, HOME and the XDG configuration, data, cache and state folders are
// pointed at a temporary directory (removed at exit), and QStandardPaths'
// test mode is on, so that neither the program's settings nor Qt's own
// (the file dialog's QtProject.conf) are read from or written to the
// user's, and what they do is not remembered in the user's recent files.
// The program's settings start empty in each process;
// ForgetProgramSettings empties them again for the first run's look.
#ifndef TAVRIK_UI_SCRATCH_HOME_H_
#define TAVRIK_UI_SCRATCH_HOME_H_

namespace tavrik::ui::testing {

void ForgetProgramSettings();

// Forgets the program's settings when made: a member placed before the
// windows of a test fixture.
struct FreshProgramSettings {
  FreshProgramSettings() { ForgetProgramSettings(); }
};

}  // namespace tavrik::ui::testing

#endif  // TAVRIK_UI_SCRATCH_HOME_H_
