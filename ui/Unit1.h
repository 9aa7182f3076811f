// TForm1: the main window of the desktop program. It owns the decoder
// controller, shows its display slots on a menu bar, a file name line, the
// logo and a grid of bold labels with a frame selector, and turns the menu
// commands, selector clicks, selector keys and dropped .kss files into
// controller operations. It also owns the live reception that the frames
// window starts and ends: its KissStreamReader hands each frame to the
// recording and the controller, which shows it as it arrives, then to the
// further sinks added to the window. No capture can be opened while a
// reception runs, and quitting then asks first. Every failure is reported
// in a modal error box, after which the program carries on. The window
// remembers its place, the captures opened last (offered in " File") and
// the folder of the last one chosen.
#ifndef TAVRIK_UI_UNIT1_H_
#define TAVRIK_UI_UNIT1_H_

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QMainWindow>
#include <QMessageBox>

#include "connect_dialog.h"
#include "decoder/frames/date_time_text.h"
#include "decoder/live/frame_sink.h"
#include "decoder/live/kiss_stream_reader.h"
#include "decoder/presenter/decoder_controller.h"
#include "decoder/presenter/live_capture.h"
#include "frame_number_asker.h"
#include "live_connection.h"

class FramesWindow;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QMimeData;
class TForm2;
class TForm3;
class TUpDown;
namespace tavrik::ui {
class ProgressDisplay;
}

class TForm1 : public QMainWindow, public tavrik::DecoderView {
  Q_OBJECT

 public:
  // Asks the user for a file through a Qt name filter; nothing on cancel.
  using FileChooser = std::function<std::optional<std::string>(const QString& filter)>;
  // Shows a prepared error box (modally, in the program).
  using ErrorPresenter = std::function<void(QMessageBox& box)>;
  // Asks a prepared question (modally, in the program); the button chosen.
  using QuestionPresenter = std::function<QMessageBox::StandardButton(QMessageBox& box)>;

  explicit TForm1(tavrik::DateTimeFormat format = tavrik::DateTimeFormat::FromUserLocale());

  // The program's file dialog and error box by default.
  void SetFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }
  void SetErrorPresenter(ErrorPresenter presenter) { present_error_ = std::move(presenter); }
  void SetQuestionPresenter(QuestionPresenter presenter) { ask_ = std::move(presenter); }
  // The "Go to frame" dialog by default.
  void SetFrameNumberAsker(tavrik::ui::FrameNumberAsker asker) { ask_frame_ = std::move(asker); }

  // The windows of " About" and " Help"; they close with this window.
  void SetSecondaryWindows(TForm2& about, TForm3& help);

  // Opens `path` as "Open .KSS file" does once a file is chosen: a file
  // dropped on the window, or named on the command line.
  void OpenPath(const std::string& path);

  // Menu bar.
  QMenuBar* MainMenu1;
  QMenu* File1;
  QAction* OpenKSSfile1;
  QMenu* RecentFiles1;  // the captures opened last; hidden while there are none
  QAction* Writehexfile1;
  QAction* Exit1;
  QAction* help;
  QAction* About1;
  QAction* Frames1;  // enabled at all times: a reception can start with no capture
  QAction* GoToFrame1;  // Ctrl+G, in no menu; enabled while a frame is shown

  // Controls, with the slot each shows.
  QLineEdit* Edit1;  // FileNameLine
  QLabel* Image1;    // the logo: LogoVisible
  QLabel* Label5;    // StatusText
  QLabel* Label20;   // RxDateText
  QLabel* Label4;    // FrameCountText
  QLabel* Label2;    // ChoosePrompt
  QLabel* Label1;    // FrameNumberText
  TUpDown* UpDown1;  // FrameSelector
  QLabel* Label6;    // DecodedHeading
  QLabel* Label3;    // OnboardTimeText
  QLabel* Label7;    // MillisecondsText
  QLabel* Label9;    // BatteryText
  QLabel* Label15;   // PaTemperatureText
  QLabel* Label8;    // SystemCurrentText
  QLabel* Label13;   // SolarCurrentText
  // Over the bottom of the client area during a long Open or Write.
  tavrik::ui::ProgressDisplay* Progress1;

  // The " Frames" window; it follows the controller after each operation.
  FramesWindow* FramesWindow1;

  // Handlers.
  void FormShow();
  void OpenKSSfile1Click();
  void Writehexfile1Click();
  void UpDown1Click();
  void helpClick();
  void About1Click();
  void Frames1Click();
  void GoToFrame1Click();
  void Exit1Click();

  // The live reception, from the frames window: Connect starts one into a
  // new recording, showing its frames in place of a capture (a recording
  // refused, the frames window asks again with what was typed); RecordTo
  // goes on recording into another new file, which the file line names;
  // Disconnect ends it, the frames staying shown.
  void Connect(const LiveSettings& settings);
  void RecordTo(const std::string& path);
  void Disconnect();
  bool Receiving() const { return live_connection_ != nullptr; }

  // Shows frame `frame` (kept within 1 and the frame count): the selector,
  // its keys, and the frames window's rows and points come here.
  void calcula(std::int32_t frame);
  // The idle look.
  void apaga();

  // Hands the frames of every reception started from now on to `sink`
  // too (an archive, a forwarder), after the recording, the controller and
  // the sinks added before it. `sink` must outlive those receptions; each
  // of its failures is reported in the error box.
  void AddFrameSink(tavrik::FrameSink& sink) { further_sinks_.push_back(&sink); }

  // DecoderView.
  void RedrawNow() override;
  // Shown by Progress1; Esc cancels the Open.
  bool ContinueOpen(const tavrik::OpenProgress& progress) override;
  void WriteProgress(std::uint64_t lines_written, std::int32_t frame_count) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void CreateMenu();
  // The entries of RecentFiles1, from the program's settings, made as it
  // opens (never while one of them is being chosen).
  void ListRecentFiles();
  // Whether the user, asked, lets a running reception end with the program.
  bool MayQuit();
  void CreateControls();

  // Runs a controller operation on the file at `path`, shows the slots as
  // it left them, and reports its failure, if any, in the error box.
  // Returns whether it succeeded.
  bool Run(const std::function<void()>& operation, const std::string& path);
  void ReportError(QString message, const std::string& path);

  // The selector's arrows stand 4 pixels after the widest frame number of
  // the capture when it is too wide for the place between the number and
  // them, so that they stay put as the frames are stepped through.
  void PlaceSelector();

  // Maps every slot onto its control.
  void ShowSlots();

  // Up, Down, Page Up, Page Down, Home and End select a frame while the
  // selector is shown; false for any other key.
  bool SelectWithKey(const QKeyEvent& key);

  // The one local .kss file that `data` carries, if that is all it carries.
  static std::optional<QString> DroppedCapture(const QMimeData* data);

  // After each read that brought frames: the slots and the reception's
  // state.
  void LiveFramesArrived();
  // A sink failed while the socket's bytes were being read: reported once
  // that handling is over, with the frames read shown under the box.
  void LiveSinkFailed(const tavrik::DecoderError& error);
  void LiveFailed(const QString& message);
  void ShowLiveState();

  tavrik::DecoderController controller_;
  FileChooser chooser_;
  ErrorPresenter present_error_;
  QuestionPresenter ask_;
  tavrik::ui::FrameNumberAsker ask_frame_;
  std::string capture_path_;  // the capture opened last or being opened, or the recording
  TForm2* about_ = nullptr;
  TForm3* help_ = nullptr;
  std::vector<tavrik::FrameSink*> further_sinks_;
  std::unique_ptr<tavrik::LiveCapture> live_capture_;
  // Hands the frames to live_capture_'s sinks, then to further_sinks_.
  std::unique_ptr<tavrik::KissStreamReader> live_reader_;
  std::unique_ptr<LiveConnection> live_connection_;  // feeds live_reader_
};

#endif  // TAVRIK_UI_UNIT1_H_
