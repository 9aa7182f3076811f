/*
 * Builds the live reception row: three buttons, then a plain-text, selectable state label that
 * takes the spare width. After construction, the row changes only through Show, which rewrites the
 * label from the connection and the recorder and enables the buttons to match, so the caller must
 * call it whenever either changes. The label has three lines, each built by StateText:
 * ConnectionLine for the connection's phase, the frames received with the time of the last, and
 * the recording's state.
 */
#include "live_panel.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "decoder/frames/civil_time.h"

namespace {

// Splits milliseconds into whole seconds and a millisecond remainder for WriteIsoUtc; for example,
// 1651315481667 gives 1651315481 s and 667 ms. The text's length comes from the returned end
// pointer.
QString UtcText(std::uint64_t ms, bool with_milliseconds) {
  char text[tavrik::kIsoUtcMaxSize];
  const char* end =
      tavrik::WriteIsoUtc(ms / 1000, static_cast<unsigned>(ms % 1000), with_milliseconds, text);
  return QString::fromLatin1(text, end - text);
}

QString ConnectionLine(const LiveConnection& connection) {
  const QString server = QString::fromStdString(connection.Server().Text());
  const QString reason = QString::fromStdString(connection.Reason());
  switch (connection.CurrentPhase()) {
    case LiveConnection::Phase::kConnecting:
      return QStringLiteral("Connecting to %1\u2026").arg(server);
    case LiveConnection::Phase::kConnected:
      return QStringLiteral("Connected to %1 since %2")
          .arg(server, UtcText(connection.ConnectedSinceMs().value_or(0), false));
    case LiveConnection::Phase::kWaiting:
      // The two-argument arg fills %1 and %2 together, which leaves %3 as the lowest marker for
      // the retry count in seconds; WasConnected chooses between "lost" and "cannot connect".
      return QStringLiteral("%1: %2; reconnecting in %3 s")
          .arg(connection.WasConnected() ? QStringLiteral("Connection to %1 lost").arg(server)
                                         : QStringLiteral("Cannot connect to %1").arg(server),
               reason)
          .arg(connection.RetryIn().count());
    case LiveConnection::Phase::kStopped:
      break;
  }
  // A stopped connection leaves the switch. EverConnected, not WasConnected, decides whether it
  // reads as disconnected; a reception that never got through adds its reason only when there is
  // one.
  if (connection.EverConnected()) return QStringLiteral("Disconnected from %1").arg(server);
  const QString could_not = QStringLiteral("Could not connect to %1").arg(server);
  return reason.isEmpty() ? could_not : could_not + QStringLiteral(": ") + reason;
}

// The connection, the frames received, the recording: a line each.
QString StateText(const LiveConnection& connection, const tavrik::CaptureRecorder& recorder) {
  const tavrik::KissStreamReader& reader = connection.Reader();
  QString frames = QStringLiteral("Frames received: %1").arg(reader.Received().frames);
  if (const std::optional<std::uint64_t> last = reader.LastReceptionMs()) {
    frames += QStringLiteral(", the last at %1").arg(UtcText(*last, true));
  }
  const QString recording = QFile::decodeName(recorder.Path().c_str());
  const std::uint64_t recorded_frames = recorder.FramesRecorded();
  QString recorded;
  if (connection.CurrentPhase() == LiveConnection::Phase::kStopped) {
    // The file is made with the first frame.
    recorded = recorded_frames == 0
                   ? QStringLiteral("Nothing recorded in %1").arg(recording)
                   : QStringLiteral("Recorded in %1: %2 frames").arg(recording).arg(recorded_frames);
  } else if (!recorder.Stopped()) {
    recorded = QStringLiteral("Recording to %1: %2 frames").arg(recording).arg(recorded_frames);
  } else {
    // A file taken by someone else before the first frame is not ours to
    // count frames in.
    const QString kept = recorded_frames == 0
                             ? QStringLiteral("nothing recorded in %1").arg(recording)
                             : QStringLiteral("%1 holds %2 frames").arg(recording).arg(recorded_frames);
    recorded = QStringLiteral("Recording stopped; %1. Record to\u2026 goes on in a new file").arg(kept);
  }
  return ConnectionLine(connection) + u'\n' + frames + u'\n' + recorded;
}

}  // namespace

LivePanel::LivePanel(QWidget* parent)
    : QWidget(parent),
      Connect1(new QPushButton(QStringLiteral("Connect\u2026"), this)),
      Disconnect1(new QPushButton(QStringLiteral("Disconnect"), this)),
      RecordTo1(new QPushButton(QStringLiteral("Record to\u2026"), this)),
      State1(new QLabel(QStringLiteral("Not connected"), this)) {
  setObjectName(QStringLiteral("Live1"));
  Connect1->setObjectName(QStringLiteral("Connect1"));
  Disconnect1->setObjectName(QStringLiteral("Disconnect1"));
  RecordTo1->setObjectName(QStringLiteral("RecordTo1"));
  State1->setObjectName(QStringLiteral("State1"));
  // Plain text keeps server names and paths from being taken as rich text.
  State1->setTextFormat(Qt::PlainText);
  State1->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Disconnect and Record to stay disabled until Show reports a running reception.
  Disconnect1->setEnabled(false);
  RecordTo1->setEnabled(false);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Connect1, 0, Qt::AlignTop);
  layout->addWidget(Disconnect1, 0, Qt::AlignTop);
  layout->addWidget(RecordTo1, 0, Qt::AlignTop);
  layout->addWidget(State1, 1);
}

void LivePanel::Show(const LiveConnection& connection, const tavrik::CaptureRecorder& recording) {
  // Any phase but kStopped counts as running, so Connect is enabled only when stopped, and
  // Disconnect and Record to only while connecting, connected or waiting.
  const bool running = connection.CurrentPhase() != LiveConnection::Phase::kStopped;
  State1->setText(StateText(connection, recording));
  Connect1->setEnabled(!running);
  Disconnect1->setEnabled(running);
  RecordTo1->setEnabled(running);
}
