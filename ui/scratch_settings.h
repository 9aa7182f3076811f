// ScratchSettings: for as long as it lives, the program's settings are kept
// in a scratch directory of their own, so that a window test neither reads
// nor changes the user's. Made before any QSettings is.
#ifndef TAVRIK_UI_SCRATCH_SETTINGS_H_
#define TAVRIK_UI_SCRATCH_SETTINGS_H_

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace tavrik::ui::testing {

class ScratchSettings {
 public:
  ScratchSettings() {
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, directory_.path());
  }

  // Forgets every setting: the program's first look.
  static void Clear() { QSettings().clear(); }

 private:
  QTemporaryDir directory_;
};

}  // namespace tavrik::ui::testing

#endif  // TAVRIK_UI_SCRATCH_SETTINGS_H_
