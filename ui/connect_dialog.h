// ConnectDialog: the frames window's "Connect..." dialog. It asks for the
// KISS TCP server of a sound modem (the host, 127.0.0.1 by default; the
// port, with direwolf's 8001 and the UZ7HO-style sound modems' 8100 and
// 8105 offered) and for the recording, by default a new
// TAVRIK-YYYYMMDD-HHMMSS.kss, named after the moment in UTC, in the decoder
// directory. The server and the recording's folder of the last reception
// started are offered instead once there has been one. Its button stays
// disabled until all three are given.
#ifndef TAVRIK_UI_CONNECT_DIALOG_H_
#define TAVRIK_UI_CONNECT_DIALOG_H_

#include <QDateTime>
#include <QDialog>
#include <string>

#include "decoder/live/kiss_server_address.h"

class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QPushButton;

// What a live reception is started with.
struct LiveSettings {
  tavrik::KissServerAddress server;
  std::string recording_path;  // a new file, in the file system's encoding
};

// "TAVRIK-YYYYMMDD-HHMMSS.kss" for `moment`, in UTC, inside `directory`.
std::string DefaultRecordingPath(const std::string& directory, const QDateTime& moment);

// What the dialog offers at `now`: the server and recording folder
// remembered from the last reception started, or 127.0.0.1, 8001 and
// `decoder_directory`; the recording a new file named after `now`.
LiveSettings OfferedLiveSettings(const std::string& decoder_directory, const QDateTime& now);

// Remembers the server and the recording's folder of `settings`, a
// reception started, for the next offer.
void RememberLiveSettings(const LiveSettings& settings);

class ConnectDialog : public QDialog {
  Q_OBJECT

 public:
  // Filled in with `initial`.
  ConnectDialog(const LiveSettings& initial, QWidget* parent);

  // What is filled in; only while the button is enabled.
  LiveSettings Settings() const;

  void BrowseClick();

  QComboBox* Host1;
  QComboBox* Port1;
  QLineEdit* Recording1;
  QPushButton* Browse1;
  QDialogButtonBox* Buttons1;

 private:
  // Enables the button when host, port and recording are given.
  void Check();
};

#endif  // TAVRIK_UI_CONNECT_DIALOG_H_
