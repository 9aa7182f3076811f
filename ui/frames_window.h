// FramesWindow: the frames of the capture open in the main window, as a
// table, a summary of the pass and plots against time, with "Export CSV..."
// and "Save plot...", and the live reception's commands and state. The main
// window keeps one, hidden until its " Frames" entry shows it without
// making it modal. The window only reads the controller: selecting a row or
// clicking a point selects that frame through the main window, whose steps
// in turn select the frame's row; "Connect...", "Disconnect" and "Record
// to..." ask what they need and leave the rest to the main window, which
// owns the reception; the failures of its commands are reported through
// the main window too. Frames received live are added to the table, the
// summary and the plots as they come, without moving the user's view.
#ifndef TAVRIK_UI_FRAMES_WINDOW_H_
#define TAVRIK_UI_FRAMES_WINDOW_H_

#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "connect_dialog.h"
#include "decoder/decoder_controller.h"
#include "decoder/live_capture.h"
#include "decoder/pass_summary.h"
#include "frame_plot_data.h"
#include "live_connection.h"

class FramePlots;
class FrameTableModel;
class LivePanel;
class QComboBox;
class QModelIndex;
class QPlainTextEdit;
class QPushButton;
class QTableView;

class FramesWindow : public QWidget {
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

  // `controller` must outlive the window; `owner` (the main window) keeps
  // it and is where it is centred.
  FramesWindow(const tavrik::DecoderController& controller, FrameSelector select, CommandRunner run,
               QWidget* owner);

  // Asks what a live reception is started with; nothing on cancel.
  using ConnectionChooser =
      std::function<std::optional<LiveSettings>(const std::string& decoder_directory)>;

  // File dialogs and the ConnectDialog by default.
  void SetSaveChooser(SaveChooser chooser) { choose_save_ = std::move(chooser); }
  void SetConnectionChooser(ConnectionChooser chooser) { choose_connection_ = std::move(chooser); }

  // Follows the controller after any of its operations: reads its frames
  // afresh when it has taken another capture, or adds those it has taken
  // since (at once while shown, or else when next shown), and selects the
  // row of its selected frame.
  void Follow();

  // Shows the state of the live reception.
  void ShowLive(const LiveConnection& connection, const tavrik::LiveCapture& capture);

  // Handlers.
  void ExportCsvClick();
  void SavePlotClick();
  void TimeAxisChosen(int index);
  void ConnectClick();
  void RecordToClick();

  const tavrik::PassSummary& Summary() const { return summary_; }

  QPushButton* ExportCsv1;
  QPushButton* SavePlot1;
  QComboBox* TimeAxis1;  // reception time, on-board time
  QTableView* Table1;
  QPlainTextEdit* Summary1;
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

 private:
  // Loads the controller's frames, or adds those it has taken since.
  void Refresh();
  // Reads every frame once: the table, the summary and the plots.
  void Load();
  // Adds the frames after the first `loaded_frames_`.
  void Grow();
  // Forgets the frames until the window is shown again.
  void Unload();
  FramePlotData PlotData(TimeAxis axis) const;
  void ShowSummary();
  // Selects the row of `frame`, scrolled into view when `scroll`.
  void SelectRowOf(std::int32_t frame, bool scroll = true);
  bool RowInView(std::int32_t frame) const;
  void RowChosen(const QModelIndex& current);

  const tavrik::DecoderController& controller_;
  FrameSelector select_;
  CommandRunner run_;
  SaveChooser choose_save_;
  ConnectionChooser choose_connection_;
  tavrik::PassSummaryBuilder summary_builder_;
  tavrik::PassSummary summary_;
  std::optional<std::uint64_t> shown_capture_;  // the controller's CaptureNumber the window shows
  // The frames shown, and the timestamp records there were when they were
  // read: a frame's reception times are final once its own record is in.
  std::int32_t loaded_frames_ = 0;
  std::size_t loaded_timestamps_ = 0;
  bool selecting_row_ = false;
};

#endif  // TAVRIK_UI_FRAMES_WINDOW_H_
