// ProgramSettings: what the desktop program remembers between runs, in the
// user's configuration (TAVRIK/tavrik-decoder.conf): the folder and the
// captures opened last, the live server and recording folder, and the
// windows' geometry, each under its key below. Only what the user did is
// kept: with nothing kept, every window looks as on the first run.
#ifndef TAVRIK_UI_PROGRAM_SETTINGS_H_
#define TAVRIK_UI_PROGRAM_SETTINGS_H_

#include <QSettings>

#include "application_setup.h"

namespace tavrik::ui {

class ProgramSettings : public QSettings {
 public:
  ProgramSettings()
      : QSettings(QSettings::UserScope, QLatin1String(kOrganizationName),
                  QStringLiteral("tavrik-decoder")) {}
};

inline constexpr char kLastFolderKey[] = "files/last_folder";
inline constexpr char kRecentFilesKey[] = "files/recent";
inline constexpr char kLiveHostKey[] = "live/host";
inline constexpr char kLivePortKey[] = "live/port";
inline constexpr char kRecordingFolderKey[] = "live/recording_folder";
inline constexpr char kTimeAxisKey[] = "FramesWindow/timeAxis";
// The windows' places are kept under their object names (window_place.h).

}  // namespace tavrik::ui

#endif  // TAVRIK_UI_PROGRAM_SETTINGS_H_
