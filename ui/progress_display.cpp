/*
 * Shows a panel over the bottom of the main window, with a label and a bar, while a capture is
 * read or lines are written. Each report waits out a delay from the first call before anything
 * shows, and then updates at most once per repaint interval. During each report the application's
 * events are processed with this panel as a filter. The filter drops the user's input and turns
 * Esc into a request to cancel. Reading passes that request back as its result, and End hides the
 * panel and clears the timer and the request for the next operation.
 */
#include "progress_display.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>

namespace tavrik::ui {
namespace {

constexpr QRect kPlace(8, 244, 548, 38);  // over the bottom of the 564 x 290 client area
// A thousand steps give the bar a resolution of a tenth of a percent.
constexpr int kBarSteps = 1000;

QString Megabytes(std::uint64_t bytes) {
  // Decimal megabytes with one decimal: 2500000 bytes read "2.5".
  return QString::number(static_cast<double>(bytes) / 1e6, 'f', 1);
}

// The events of the user, which are dropped while an operation runs.
bool IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    // Close is counted too, so closing a window is ignored while an operation runs.
    case QEvent::Close:
      return true;
    default:
      return false;
  }
}

}  // namespace

ProgressDisplay::ProgressDisplay(QWidget& client)
    : QFrame(&client), Text1(new QLabel(this)), Bar1(new QProgressBar(this)) {
  setObjectName(QStringLiteral("Progress1"));
  Text1->setObjectName(QStringLiteral("ProgressText1"));
  Bar1->setObjectName(QStringLiteral("ProgressBar1"));
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setAutoFillBackground(true);
  setGeometry(kPlace);
  Text1->setTextFormat(Qt::PlainText);
  Bar1->setRange(0, kBarSteps);
  Bar1->setTextVisible(false);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(8, 4, 8, 4);
  layout->addWidget(Text1, 1);
  layout->addWidget(Bar1);
  hide();
}

// Returns false once Esc has been pressed, telling the reader to stop. Without a known file size,
// the bar stays at 0.
bool ProgressDisplay::Reading(const OpenProgress& progress) {
  const QString frames = QStringLiteral("%1 frames found   Esc cancels").arg(progress.frames_found);
  if (progress.file_size) {
    Report(QStringLiteral("Reading %1 of %2 MB, %3")
               .arg(Megabytes(progress.bytes_read), Megabytes(*progress.file_size), frames),
           progress.bytes_read, *progress.file_size);
  } else {
    Report(QStringLiteral("Reading %1 MB, %2").arg(Megabytes(progress.bytes_read), frames), 0, 0);
  }
  return !cancel_asked_;
}

void ProgressDisplay::Writing(std::uint64_t lines_written, std::int32_t frame_count) {
  // A negative frame count becomes 0, which leaves the bar empty.
  const auto total = static_cast<std::uint64_t>(std::max(frame_count, 0));
  Report(QStringLiteral("Writing %1 of %2 lines").arg(lines_written).arg(total), lines_written,
         total);
}

void ProgressDisplay::Report(const QString& text, std::uint64_t done, std::uint64_t total) {
  // The clock starts at the first report of an operation. Until delay_ has passed, nothing is
  // shown or processed, so short operations never flash the panel.
  if (!since_start_) since_start_.emplace().start();
  if (since_start_->elapsed() < delay_.count()) return;
  // repaint() draws at once, because the event loop only runs briefly inside this call. Example:
  // 2.5 MB of 10 MB sets the bar to 250.
  if (isHidden() || since_repaint_.elapsed() >= kRepaintInterval.count()) {
    Text1->setText(text);
    Bar1->setValue(total == 0 ? 0 : static_cast<int>(done * kBarSteps / total));
    raise();
    show();
    repaint();
    since_repaint_.start();
  }
  // The filter is in place only around this processing, so user input is dropped only here.
  qApp->installEventFilter(this);
  QCoreApplication::processEvents();
  qApp->removeEventFilter(this);
}

void ProgressDisplay::End() {
  since_start_.reset();
  cancel_asked_ = false;
  hide();
}

bool ProgressDisplay::eventFilter(QObject* watched, QEvent* event) {
  if (!IsUserInput(event->type())) return QFrame::eventFilter(watched, event);
  if (event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    cancel_asked_ = true;
  }
  // Taken here, so that no shortcut is looked for.
  if (event->type() == QEvent::ShortcutOverride) event->accept();
  // Every user input event is swallowed, whether or not it was Esc.
  return true;
}

}  // namespace tavrik::ui
