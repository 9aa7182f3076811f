/*
 * A static ScratchHome points HOME and the XDG folders at its own QTemporaryDir and turns on
 * QStandardPaths' test mode; ForgetProgramSettings clears ProgramSettings.
 */
#include "scratch_home.h"

#include <QByteArray>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "program_settings.h"

namespace tavrik::ui::testing {
namespace {

class ScratchHome {
 public:
  ScratchHome() {
    // encodeName gives the path in the local 8-bit encoding that environment values take.
    const QByteArray home = QFile::encodeName(directory_.path());
    for (const char* variable :
         {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
      qputenv(variable, home);
    }
    QStandardPaths::setTestModeEnabled(true);
  }

 private:
  // Deleted with its contents when the static is destroyed at exit.
  QTemporaryDir directory_;
};

// Made before main, so before the application and any QSettings.
const ScratchHome scratch_home;

}  // namespace

void ForgetProgramSettings() { ProgramSettings().clear(); }

}  // namespace tavrik::ui::testing
