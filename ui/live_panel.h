// LivePanel: the frames window's row for live reception: "Connect...",
// "Disconnect" and "Record to..." and the state of the reception:
// connecting, connected since when, waiting to reconnect and why, and once
// ended, disconnected or never connected (and why), the frames received
// and the time of the last, and the recording. Its buttons
// are enabled for what can be done; what they do is the main window's.
#ifndef TAVRIK_UI_LIVE_PANEL_H_
#define TAVRIK_UI_LIVE_PANEL_H_

#include <QWidget>

#include "decoder/capture/capture_recorder.h"
#include "live_connection.h"

class QLabel;
class QPushButton;

class LivePanel : public QWidget {
  Q_OBJECT

 public:
  explicit LivePanel(QWidget* parent = nullptr);

  // Shows the state of the reception that `connection` receives and
  // `recording` records; once stopped, the panel keeps what it shows then
  // until the next reception.
  void Show(const LiveConnection& connection, const tavrik::CaptureRecorder& recording);

  QPushButton* Connect1;
  QPushButton* Disconnect1;
  QPushButton* RecordTo1;
  QLabel* State1;
};

#endif  // TAVRIK_UI_LIVE_PANEL_H_
