// FramesWindow: the frames of a frame store (the capture open in the main
// window) as a table, a summary of the pass and plots against time, with
// "Export CSV..." and "Save plot...", and the live reception's commands and
// state. The main window keeps one, hidden until its " Frames" entry shows
// it without making it modal. The window only reads the store, and follows
// its notices: selecting a row or clicking a point selects that frame
// through the main window, which in turn tells the window the frame it
// shows; "Connect...", "Disconnect" and "Record to..." ask what they need
// and leave the rest to the main window, which owns the reception; the
// failures of its commands are reported through the main window too.
// Frames received live are added to the table, the summary and the plots
// as they come, without moving the user's view. While the window is hidden
// it keeps no frames and reads them when it is shown.
// Below the table, the bytes of the selected frame in hexadecimal; Ctrl+G
// asks for a frame to go to. The window opens within the screen, where the
// user left it, with the splitters and the time axis as they were left.
#ifndef TAVRIK_UI_FRAMES_WINDOW_H_
#define TAVRIK_UI_FRAMES_WINDOW_H_

#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "connect_dialog.h"
#include "decoder/capture/capture_recorder.h"
#include "decoder/frames/frame_store.h"
#include "decoder/frames/pass_summary.h"
#include "frame_number_asker.h"
#include "frame_plot_data.h"
#include "live_connection.h"

class FramePlots;
class FrameTableModel;
class LivePanel;
class QComboBox;
class QModelIndex;
class QPlainTextEdit;
class QPushButton;
class QShortcut;
class QSplitter;
class QTableView;

class FramesWindow : public QWidget, private tavrik::FrameStoreListener {
  Q_OBJECT

 public:
  // Selects frame `number` in the main window.
  using FrameSelector = std::function<void(std::int32_t number)>;
  // Runs a command that writes the file at `path` and reports its failure
  // (a DecoderError) in the main window's error box.
  using CommandRunner = std::function<void(const std::function<void()>& command, const std::string& path)>;
  // Asks for the name of a file to write; nothing on cancel.
  using SaveChooser = std::function<std::optional<std::string>(
      const QString& caption, const QString& filter, const QString& suggested_name)>;

  // `frames` must outlive the window; `owner` (the main window) keeps it
  // and is where it is centred.
  FramesWindow(const tavrik::FrameStore& frames, FrameSelector select, CommandRunner run,
               QWidget* owner);
  ~FramesWindow() override;

  // Asks what a live reception is started with, offering `initial`;
  // nothing on cancel.
  using ConnectionChooser = std::function<std::optional<LiveSettings>(const LiveSettings& initial)>;

  // File dialogs and the ConnectDialog by default.
  void SetSaveChooser(SaveChooser chooser) { choose_save_ = std::move(chooser); }
  void SetConnectionChooser(ConnectionChooser chooser) { choose_connection_ = std::move(chooser); }
  // The "Go to frame" dialog by default.
  void SetFrameNumberAsker(tavrik::ui::FrameNumberAsker asker) { ask_frame_ = std::move(asker); }
  // Where recordings are offered: the decoder directory.
  void SetDecoderDirectory(std::string directory) { decoder_directory_ = std::move(directory); }

  // The main window shows frame `number`: its row is selected, scrolled
  // into view unless frames arrived since and the user had scrolled the
  // selected row out of view.
  void ShowSelected(std::int32_t number);

  // Shows the state of the live reception that `connection` receives and
  // `recording` records.
  void ShowLive(const LiveConnection& connection, const tavrik::CaptureRecorder& recording);

  // Handlers.
  void ExportCsvClick();
  void SavePlotClick();
  void TimeAxisChosen(int index);
  void ConnectClick();
  void RecordToClick();
  // Asks again what a live reception is started with, offering `typed`:
  // after a reception that could not start.
  void AskToConnect(const LiveSettings& typed);
  void GoToFrameKey();

  const tavrik::PassSummary& Summary() const { return summary_; }

  QPushButton* ExportCsv1;
  QPushButton* SavePlot1;
  QComboBox* TimeAxis1;  // reception time, on-board time
  QTableView* Table1;
  QPlainTextEdit* Summary1;
  QPlainTextEdit* Bytes1;  // the selected frame's bytes
  QSplitter* Panes1;       // the plots over the rest, scrolled on a small screen
  QSplitter* Lists1;       // the table and the bytes beside the summary
  QSplitter* Rows1;        // the table over the bytes
  QShortcut* GoToFrame1;   // Ctrl+G
  FramePlots* Plots1;
  FrameTableModel* Model;
  LivePanel* Live1;

 signals:
  // "Connect..." was answered with `settings`.
  void connectRequested(const LiveSettings& settings);
  void disconnectRequested();
  // "Record to..." was answered with `path`.
  void recordToRequested(const std::string& path);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // FrameStoreListener. Changed frames are taken in once the frames that
  // came together have all been told, as one change.
  void FramesChanged(std::int32_t first) override;
  void FramesReplaced() override;
  void TakeChanges();

  // Reads every frame once: the table, the summary and the plots.
  void Load();
  // Adds the frames after the first `loaded_frames_`.
  void Grow();
  // Forgets the frames until the window is shown again.
  void Unload();
  FramePlotData PlotData(TimeAxis axis) const;
  void ShowSummary();
  // The commands that need frames are enabled while there are some.
  void EnableCommands();
  void ShowBytes(const QModelIndex& current);
  // Selects the row of `frame`, scrolled into view when `scroll`.
  void SelectRowOf(std::int32_t frame, bool scroll = true);
  bool RowInView(std::int32_t frame) const;
  void RowChosen(const QModelIndex& current);

  const tavrik::FrameStore& frames_;
  std::string decoder_directory_;
  FrameSelector select_;
  CommandRunner run_;
  SaveChooser choose_save_;
  ConnectionChooser choose_connection_;
  tavrik::ui::FrameNumberAsker ask_frame_;
  tavrik::PassSummaryBuilder summary_builder_;
  tavrik::PassSummary summary_;
  bool loaded_ = false;  // the store's frames are shown, and still what it holds
  std::int32_t loaded_frames_ = 0;
  std::int32_t selected_ = 1;  // the frame the main window shows
  // Frames arrived since the last ShowSelected, when the selected row was
  // (or was not) in view.
  bool arrived_ = false;
  bool selected_row_was_in_view_ = true;
  std::optional<std::int32_t> changed_from_;  // the first frame changed and not yet taken in
  bool selecting_row_ = false;
};

#endif  // TAVRIK_UI_FRAMES_WINDOW_H_
