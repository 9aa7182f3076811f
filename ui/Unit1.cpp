/*
 * The main window of the desktop program. It lays out a fixed grid of labels, a file line, a logo
 * and a frame selector, and shows whatever the controller's DisplaySlots hold. Every operation on
 * the controller goes through Run, which catches exceptions, ends the progress display, redraws
 * the slots and shows an error box naming a file. All frame selections, whether from the arrows,
 * the keys, the Go to frame dialog or the frames window, end in calcula. Connect builds the live
 * capture, the KISS reader and the connection in that order, and Disconnect destroys them in
 * reverse. The frames window is created in the constructor and told of the selection and live
 * state on every redraw.
 */
#include "Unit1.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <new>

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QShowEvent>
#include <QUrl>

#include "Unit2.h"
#include "Unit3.h"
#include "UpDown.h"
#include "artwork.h"
#include "frames_window.h"
#include "modeless_window.h"
#include "open_file_dialog.h"
#include "program_settings.h"
#include "progress_display.h"
#include "recent_files.h"
#include "window_flags.h"
#include "window_font.h"
#include "window_place.h"

namespace {

// A label of the grid: the field that holds it, its place in the client
// area and the slot it shows. The left column starts at 16, the right one
// at 272.
struct LabelPlace {
  // A pointer to the member of TForm1 that CreateControls fills with the label it creates for this
  // place.
  QLabel* TForm1::*label;
  const char* name;
  int left;
  int top;
  // Read through by ShowSlots to give the label its text and visibility.
  tavrik::TextSlot tavrik::DisplaySlots::*slot;
};

// Labels are created in this order. Label1 shows the frame number, and PlaceSelector keeps the
// arrows to the right of it.
constexpr LabelPlace kLabelPlaces[] = {
    {&TForm1::Label5, "Label5", 16, 56, &tavrik::DisplaySlots::StatusText},
    {&TForm1::Label20, "Label20", 272, 56, &tavrik::DisplaySlots::RxDateText},
    {&TForm1::Label4, "Label4", 16, 96, &tavrik::DisplaySlots::FrameCountText},
    {&TForm1::Label2, "Label2", 272, 96, &tavrik::DisplaySlots::ChoosePrompt},
    {&TForm1::Label1, "Label1", 472, 96, &tavrik::DisplaySlots::FrameNumberText},
    {&TForm1::Label6, "Label6", 16, 136, &tavrik::DisplaySlots::DecodedHeading},
    {&TForm1::Label3, "Label3", 16, 176, &tavrik::DisplaySlots::OnboardTimeText},
    {&TForm1::Label7, "Label7", 272, 176, &tavrik::DisplaySlots::MillisecondsText},
    {&TForm1::Label9, "Label9", 16, 216, &tavrik::DisplaySlots::BatteryText},
    {&TForm1::Label15, "Label15", 272, 216, &tavrik::DisplaySlots::PaTemperatureText},
    {&TForm1::Label8, "Label8", 16, 256, &tavrik::DisplaySlots::SystemCurrentText},
    {&TForm1::Label13, "Label13", 272, 256, &tavrik::DisplaySlots::SolarCurrentText},
};

// The client area is fixed. The constructor then fixes the whole window's size through its layout.
constexpr QSize kClientSize(564, 290);
// The leftmost place of the arrows. PlaceSelector may move them further right, never further left.
constexpr QPoint kSelectorPlace(496, 88);
constexpr int kSelectorGap = 4;  // pixels between a wide frame number and the arrows
// The number of frames PageUp and PageDown step in SelectWithKey.
constexpr std::int64_t kPageFrames = 10;

// Controller and decoder texts are taken as UTF-8.
QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace

// controller_ is given *this, so it can call back into the window, for example for progress. The
// file chooser, the error presenter and the question default to modal dialogs.
TForm1::TForm1(tavrik::DateTimeFormat format)
    : QMainWindow(nullptr, tavrik::ui::kMainWindowFlags),
      controller_(*this, std::move(format)),
      chooser_([this](const QString& filter) { return tavrik::ui::ChooseFileWithDialog(this, filter); }),
      present_error_([](QMessageBox& box) { box.exec(); }),
      ask_([](QMessageBox& box) { return static_cast<QMessageBox::StandardButton>(box.exec()); }),
      ask_frame_(tavrik::ui::FrameNumberDialog(this)) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("  TAVRIK  Simple beacon decoder    v1.1     by  ZORVAK"));
  setWindowIcon(tavrik::ui::ProgramIcon());
  setFont(tavrik::ui::WindowFont());
  // The File menu and the error box are windows of their own: they take the
  // window font too.
  setAttribute(Qt::WA_WindowPropagation);
  setAcceptDrops(true);

  CreateMenu();
  CreateControls();
  // FramesWindow1 must exist before ShowSlots below, which calls its ShowSelected. Its callbacks
  // send selections through calcula and its operations through Run.
  FramesWindow1 = new FramesWindow(
      controller_.Frames(),
      [this](std::int32_t frame) { calcula(frame); },
      [this](const std::function<void()>& command, const std::string& path) { Run(command, path); }, this);
  connect(FramesWindow1, &FramesWindow::connectRequested, this, &TForm1::Connect);
  connect(FramesWindow1, &FramesWindow::recordToRequested, this, &TForm1::RecordTo);
  connect(FramesWindow1, &FramesWindow::disconnectRequested, this, &TForm1::Disconnect);
  ShowSlots();

  // The fixed size comes from the layout. The window is centred on its screen only when no saved
  // place was restored.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  adjustSize();
  if (!tavrik::ui::RestoreWindowPlace(*this, {})) {
    move(screen()->availableGeometry().center() - rect().center());
  }
}

void TForm1::CreateMenu() {
  MainMenu1 = menuBar();
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  // Makes an action owned by the window, with its shortcut and handler, and adds it to the given
  // widget: a menu, the menu bar or the window itself.
  const auto entry = [this](QWidget* menu, const char* name, const char* caption,
                            void (TForm1::*handler)(), QKeySequence keys) {
    auto* action = new QAction(QString::fromLatin1(caption), this);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(keys);
    connect(action, &QAction::triggered, this, handler);
    menu->addAction(action);
    return action;
  };
  File1 = MainMenu1->addMenu(QStringLiteral(" File"));
  File1->setObjectName(QStringLiteral("File1"));
  OpenKSSfile1 = entry(File1, "OpenKSSfile1", "Open .KSS file", &TForm1::OpenKSSfile1Click,
                       QKeySequence(Qt::CTRL | Qt::Key_O));
  RecentFiles1 = File1->addMenu(QStringLiteral("Recent files"));
  RecentFiles1->setObjectName(QStringLiteral("RecentFiles1"));
  // Hidden while the list is empty. OpenPath updates this after every open.
  RecentFiles1->menuAction()->setVisible(!tavrik::ui::RecentFiles().isEmpty());
  // The submenu is rebuilt each time it is about to show, so it matches the current list.
  connect(RecentFiles1, &QMenu::aboutToShow, this, &TForm1::ListRecentFiles);
  Writehexfile1 = entry(File1, "Writehexfile1", "Write .HEX file", &TForm1::Writehexfile1Click,
                        QKeySequence(Qt::CTRL | Qt::Key_S));
  Exit1 = entry(File1, "Exit1", "Exit", &TForm1::Exit1Click, QKeySequence(Qt::CTRL | Qt::Key_Q));
  // " Help" and " About" act from the menu bar itself, without a submenu.
  help = entry(MainMenu1, "help", " Help", &TForm1::helpClick, QKeySequence(Qt::Key_F1));
  About1 = entry(MainMenu1, "About1", " About", &TForm1::About1Click, QKeySequence());
  Frames1 = entry(MainMenu1, "Frames1", " Frames", &TForm1::Frames1Click, QKeySequence(Qt::CTRL | Qt::Key_T));
  // A key of the window's own: the menu bar keeps its look.
  GoToFrame1 = entry(this, "GoToFrame1", "Go to frame", &TForm1::GoToFrame1Click,
                     QKeySequence(Qt::CTRL | Qt::Key_G));
}

void TForm1::ListRecentFiles() {
  RecentFiles1->clear();
  for (const QString& file : tavrik::ui::RecentFiles()) {
    // An "&" in a name is not a shortcut's mark.
    QString entry = QDir::toNativeSeparators(file);
    entry.replace(u'&', QStringLiteral("&&"));
    const QAction* action = RecentFiles1->addAction(entry);
    connect(action, &QAction::triggered, this,
            [this, path = QFile::encodeName(file).toStdString()] { OpenPath(path); });
  }
}

void TForm1::CreateControls() {
  auto* client = new QWidget(this);
  client->setFixedSize(kClientSize);
  setCentralWidget(client);

  Edit1 = new QLineEdit(client);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setGeometry(8, 8, 545, 21);
  Edit1->setReadOnly(true);
  // The filter sends the line's key presses to SelectWithKey first.
  Edit1->installEventFilter(this);

  // Made before the labels, so that the labels lie over it.
  Image1 = new QLabel(client);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(40, 56, 484, 203);
  Image1->setAlignment(Qt::AlignCenter);
  Image1->setPixmap(tavrik::ui::LogoPicture());

  QFont bold = font();
  bold.setBold(true);
  // Each label is created, styled and stored through its member pointer. Its text and visibility
  // come later, from ShowSlots.
  for (const LabelPlace& place : kLabelPlaces) {
    auto* label = new QLabel(client);
    label->setObjectName(QLatin1String(place.name));
    label->setFont(bold);
    // Texts come from files: a "<" in them must not start rich text.
    label->setTextFormat(Qt::PlainText);
    // Opaque, in the window's colour, where a label lies over the logo.
    label->setAutoFillBackground(true);
    label->move(place.left, place.top);
    this->*place.label = label;
  }

  UpDown1 = new TUpDown(client);
  UpDown1->setObjectName(QStringLiteral("UpDown1"));
  UpDown1->move(kSelectorPlace);
  connect(UpDown1, &TUpDown::clicked, this, &TForm1::UpDown1Click);

  // Progress1 shows reading and writing progress, and Run ends it after every operation.
  Progress1 = new tavrik::ui::ProgressDisplay(*client);
}

// helpClick and About1Click check these pointers for null before showing a window.
void TForm1::SetSecondaryWindows(TForm2& about, TForm3& help) {
  about_ = &about;
  help_ = &help;
}

// An empty path leaves the error box of a failed Initialise without a file line. The decoder
// directory is passed to the frames window whatever Initialise did.
void TForm1::FormShow() {
  Run([this] { controller_.Initialise(); }, std::string());
  FramesWindow1->SetDecoderDirectory(controller_.DecoderDirectory());
}

void TForm1::OpenKSSfile1Click() {
  // The idle look while the dialog is open, and after it is cancelled.
  apaga();
  // A nullopt means the dialog was cancelled. The idle look set above then stays.
  const std::optional<std::string> path = chooser_(tavrik::ui::QtNameFilter(tavrik::ui::kKssFileFilter));
  if (!path) return;
  tavrik::ui::RememberOpenFolder(*path);
  OpenPath(*path);
}

void TForm1::Writehexfile1Click() {
  // The hex file's path is given so that a write failure names the file being written.
  Run([this] { controller_.Write(); }, controller_.HexFilePath());
}

void TForm1::UpDown1Click() {
  calcula(UpDown1->position());
}

void TForm1::helpClick() {
  if (help_ != nullptr) tavrik::ui::ShowModeless(*help_, *this);
}

void TForm1::About1Click() {
  if (about_ != nullptr) tavrik::ui::ShowModeless(*about_, *this);
}

void TForm1::Frames1Click() { tavrik::ui::ShowModeless(*FramesWindow1, *this); }

// Returns early when the entry is disabled or there are no frames. Otherwise it offers 1 to last
// with the current selection, and a nullopt answer means cancelled.
void TForm1::GoToFrame1Click() {
  const std::int32_t last = controller_.FrameCount();
  if (!GoToFrame1->isEnabled() || last == 0) return;
  if (const std::optional<std::int32_t> number = ask_frame_(last, controller_.SelectedFrame())) {
    calcula(*number);
  }
}

void TForm1::Exit1Click() { close(); }

// Ignored while a reception is running. Each object is built on the one before it: the capture
// records, the reader feeds the capture's sinks and any further sinks, and the connection feeds
// the reader. Whatever throws is reported under the recording path by Run.
void TForm1::Connect(const LiveSettings& settings) {
  if (Receiving()) return;
  const bool started = Run([this, &settings] {
    live_capture_ = std::make_unique<tavrik::LiveCapture>(controller_, settings.recording_path);
    live_reader_ = std::make_unique<tavrik::KissStreamReader>(
        [this](const tavrik::DecoderError& error) { LiveSinkFailed(error); });
    live_capture_->AddSinksTo(*live_reader_);
    for (tavrik::FrameSink* const sink : further_sinks_) live_reader_->AddSink(*sink);
    live_connection_ = std::make_unique<LiveConnection>(settings.server, *live_reader_);
  }, settings.recording_path);
  if (!started) {
    // The user mends what was typed.
    FramesWindow1->AskToConnect(settings);
    return;
  }
  // Settings are remembered, and the shown frames tied to the recording, only once everything was
  // built.
  RememberLiveSettings(settings);
  capture_path_ = settings.recording_path;  // what the frames shown come from
  connect(live_connection_.get(), &LiveConnection::stateChanged, this, &TForm1::ShowLiveState);
  // Queued: the windows are drawn, and an error box waits, outside the
  // socket's handling of what it read.
  connect(live_connection_.get(), &LiveConnection::framesArrived, this, &TForm1::LiveFramesArrived,
          Qt::QueuedConnection);
  connect(live_connection_.get(), &LiveConnection::failed, this, &TForm1::LiveFailed,
          Qt::QueuedConnection);
  ShowLiveState();
}

// Switches the recording during reception. A failure is reported under the new path, and the live
// state is shown either way.
void TForm1::RecordTo(const std::string& path) {
  if (!Receiving()) return;
  Run([this, &path] { live_capture_->RecordTo(path); }, path);
  ShowLiveState();
}

void TForm1::Disconnect() {
  if (!Receiving()) return;
  // Stopped first, and its final state shown while the capture's recorder still exists. The
  // objects are then destroyed in reverse order of creation, so the connection goes before the
  // reader it was given.
  live_connection_->Stop();
  ShowLiveState();  // the frames window keeps showing how the reception ended
  live_connection_.reset();
  live_reader_.reset();
  live_capture_.reset();
  ShowSlots();
}

// A queued call can arrive after Disconnect, and is then dropped here.
void TForm1::LiveFramesArrived() {
  if (!Receiving()) return;  // ended since
  ShowSlots();
  ShowLiveState();
}

// The error's text and path are copied into the posted call, which runs after the reader's
// handling has returned. It refreshes the display and reports the error, but leaves the reception
// running.
void TForm1::LiveSinkFailed(const tavrik::DecoderError& error) {
  QMetaObject::invokeMethod(
      this,
      [this, message = Text(error.what()), path = error.Path()] {
        LiveFramesArrived();
        ReportError(message, path);
      },
      Qt::QueuedConnection);
}

void TForm1::LiveFailed(const QString& message) {
  // The path is read before Disconnect, which destroys live_capture_ and its recorder.
  const std::string path = live_capture_ ? live_capture_->Recorder().Path() : std::string();
  Disconnect();
  ReportError(message, path);
}

// After Disconnect this does nothing, so the frames window keeps its last live state.
void TForm1::ShowLiveState() {
  if (Receiving()) FramesWindow1->ShowLive(*live_connection_, live_capture_->Recorder());
}

// Errors while selecting a frame name the capture the frames come from.
void TForm1::calcula(std::int32_t frame) {
  Run([this, frame] { controller_.Select(frame); }, capture_path_);
}

void TForm1::apaga() {
  Run([this] { controller_.ShowIdleLook(); }, capture_path_);
}

// capture_path_ is set first, so that errors during the open name this file. With opened true and
// kOpened the file enters the recent list. A failure on a file that no longer exists removes it,
// while a failure on an existing file leaves the list as it is.
void TForm1::OpenPath(const std::string& path) {
  capture_path_ = path;
  tavrik::OpenOutcome outcome = tavrik::OpenOutcome::kCancelled;
  const bool opened = Run([this, &path, &outcome] { outcome = controller_.OpenFile(path); }, path);
  const QString file = QFile::decodeName(path.c_str());
  if (opened && outcome != tavrik::OpenOutcome::kCancelled) {
    tavrik::ui::AddRecentFile(file);
  } else if (!opened && !QFileInfo::exists(file)) {
    tavrik::ui::RemoveRecentFile(file);  // reported missing: offered no more
  }
  RecentFiles1->menuAction()->setVisible(!tavrik::ui::RecentFiles().isEmpty());
}

// Draws at once and handles pending events, except user input, so that clicks and keys are not
// acted on in the middle of an operation.
void TForm1::RedrawNow() {
  ShowSlots();
  repaint();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool TForm1::ContinueOpen(const tavrik::OpenProgress& progress) {
  return Progress1->Reading(progress);
}

void TForm1::WriteProgress(std::uint64_t lines_written, std::int32_t frame_count) {
  Progress1->Writing(lines_written, frame_count);
}

// bad_alloc is caught before std::exception, from which it derives, and gets a fixed message.
// Other exceptions' texts are taken in the local encoding. The progress display ends and the slots
// are redrawn whether or not the operation threw. The result is true only when nothing was caught.
bool TForm1::Run(const std::function<void()>& operation, const std::string& path) {
  std::optional<QString> failure;
  try {
    operation();
  } catch (const tavrik::DecoderError& error) {
    failure = Text(error.what());
  } catch (const std::bad_alloc&) {
    failure = QStringLiteral("Out of memory");
  } catch (const std::exception& error) {
    failure = QString::fromLocal8Bit(error.what());
  }
  Progress1->End();
  // What the operation did before it failed stays shown under the box.
  ShowSlots();
  if (failure) ReportError(*failure, path);
  return !failure;
}

void TForm1::ReportError(QString message, const std::string& path) {
  // "Cannot read" becomes "Cannot read.". A message already ending in '.' is left alone.
  if (!message.endsWith(u'.')) message += u'.';
  QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), message,
                  QMessageBox::Ok, this);
  // An empty path gives no informative text. A relative path is shown made absolute against the
  // current directory.
  if (!path.empty()) {
    box.setInformativeText(QFile::decodeName(std::filesystem::absolute(path).string().c_str()));
  }
  present_error_(box);
}

void TForm1::ShowSlots() {
  const tavrik::DisplaySlots& shown = controller_.Slots();
  Edit1->setText(Text(shown.FileNameLine.text));
  Edit1->setCursorPosition(0);  // a long path shows its beginning
  Edit1->setToolTip(Edit1->text());  // and the whole of it under the pointer
  Edit1->setVisible(shown.FileNameLine.visible);
  for (const LabelPlace& place : kLabelPlaces) {
    QLabel* const label = this->*place.label;
    const tavrik::TextSlot& slot = shown.*place.slot;
    label->setText(Text(slot.text));
    // adjustSize fits each label to its new text, which PlaceSelector then reads through Label1's
    // width.
    label->adjustSize();
    label->setVisible(slot.visible);
  }
  UpDown1->setRange(shown.FrameSelector.minimum, shown.FrameSelector.maximum);
  UpDown1->setPosition(shown.FrameSelector.position);
  UpDown1->setVisible(shown.FrameSelector.visible);
  PlaceSelector();
  Image1->setVisible(shown.LogoVisible);
  Writehexfile1->setEnabled(shown.WriteHexCommand);
  // Go to frame needs decoded frames on show and at least one frame.
  GoToFrame1->setEnabled(shown.DecodedHeading.visible && controller_.FrameCount() > 0);
  // Opening another capture is refused while receiving, as is dropping one in dragEnterEvent.
  OpenKSSfile1->setEnabled(!Receiving());
  RecentFiles1->setEnabled(!Receiving());
  FramesWindow1->ShowSelected(controller_.SelectedFrame());
}

void TForm1::PlaceSelector() {
  // Digits of one width are the rule in the window's fonts; the widest is
  // taken all the same.
  int digit_width = 0;
  for (char digit = '0'; digit <= '9'; ++digit) {
    digit_width = std::max(digit_width, Label1->fontMetrics().horizontalAdvance(QLatin1Char(digit)));
  }
  // With a digit 8 px wide and 50000 frames: 5 digits give 40 px. If Label1 is narrower, the
  // arrows go to 472 + 40 + 4 = 516. With no frames the count is taken as 1, one digit.
  const int widest_number =
      digit_width * static_cast<int>(QString::number(std::max(controller_.FrameCount(), 1)).size());
  const int after_number = Label1->x() + std::max(Label1->width(), widest_number) + kSelectorGap;
  UpDown1->move(std::max(kSelectorPlace.x(), after_number), kSelectorPlace.y());
}

void TForm1::showEvent(QShowEvent* event) {
  // The main window is shown once in the program's life; spontaneous show
  // events only tell of the window system restoring it.
  if (!event->spontaneous()) FormShow();
  QMainWindow::showEvent(event);
}

bool TForm1::MayQuit() {
  // Quitting without a reception needs no question. The default answer is No, so that Enter does
  // not end a reception.
  if (!Receiving()) return true;
  QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(),
                  QStringLiteral("Stop the reception and quit?"),
                  QMessageBox::Yes | QMessageBox::No, this);
  box.setDefaultButton(QMessageBox::No);
  return ask_(box) == QMessageBox::Yes;
}

void TForm1::closeEvent(QCloseEvent* event) {
  // An ignored close leaves the reception and every window as they were.
  if (!MayQuit()) {
    event->ignore();
    return;
  }
  Disconnect();
  tavrik::ui::SaveWindowPlace(*this, {});
  // The secondary windows are closed with the main window. Those never set are null and skipped.
  for (QWidget* const window : {static_cast<QWidget*>(about_), static_cast<QWidget*>(help_),
                                static_cast<QWidget*>(FramesWindow1)}) {
    if (window != nullptr) window->close();
  }
  QMainWindow::closeEvent(event);
}

bool TForm1::SelectWithKey(const QKeyEvent& key) {
  // Only keypad as a modifier is allowed, so Ctrl+Home and the like pass on. While the selector is
  // hidden, keys pass on too.
  if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || UpDown1->isHidden()) return false;
  // With no frames, End goes to the minimum. Example: position 2, minimum 1, 3 frames, PageUp
  // gives 12, clamped to 3. The sums are done in 64 bits before the clamp.
  const std::int64_t last = std::max(controller_.FrameCount(), UpDown1->minimum());
  std::int64_t frame = UpDown1->position();
  switch (key.key()) {
    case Qt::Key_Up: frame += 1; break;
    case Qt::Key_Down: frame -= 1; break;
    case Qt::Key_PageUp: frame += kPageFrames; break;
    case Qt::Key_PageDown: frame -= kPageFrames; break;
    case Qt::Key_Home: frame = UpDown1->minimum(); break;
    case Qt::Key_End: frame = last; break;
    default: return false;
  }
  // Straight to the controller: until the first selection the selector's
  // upper bound is not yet the frame count, so End could not reach the
  // last frame through it.
  const auto position = static_cast<std::int32_t>(std::clamp<std::int64_t>(frame, UpDown1->minimum(), last));
  calcula(position);
  return true;
}

void TForm1::keyPressEvent(QKeyEvent* event) {
  if (!SelectWithKey(*event)) QMainWindow::keyPressEvent(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  // The file line has the focus whenever the window is active, and it would
  // use Home and End itself.
  if (watched == Edit1 && event->type() == QEvent::KeyPress) {
    // true consumes the key. Other keys, and keys with modifiers such as copying, still reach the
    // line.
    return SelectWithKey(*static_cast<QKeyEvent*>(event));
  }
  return QMainWindow::eventFilter(watched, event);
}

// Accepts exactly one local file whose name ends in ".kss" in any case. Two files, a remote URL or
// "x.kss.txt" give nullopt.
std::optional<QString> TForm1::DroppedCapture(const QMimeData* data) {
  const QList<QUrl> urls = data->urls();
  if (urls.size() != 1 || !urls.constFirst().isLocalFile()) return std::nullopt;
  QString path = urls.constFirst().toLocalFile();
  if (!path.endsWith(QStringLiteral(".kss"), Qt::CaseInsensitive)) return std::nullopt;
  return path;
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  if (!Receiving() && DroppedCapture(event->mimeData())) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  const std::optional<QString> path = DroppedCapture(event->mimeData());
  if (!path) return;
  event->acceptProposedAction();
  // Opened once the drop is over: the drag source is not kept waiting
  // while the file is read or an error box is open.
  const std::string name = QFile::encodeName(*path).toStdString();
  // The name is captured by value: path and the event do not outlive this handler.
  QMetaObject::invokeMethod(this, [this, name] { OpenPath(name); }, Qt::QueuedConnection);
}
