// FramesWindow: the frames of the capture open in the main window, as a
// table, a summary of the pass and plots against time, with "Export CSV..."
// and "Save plot...". The main window keeps one, hidden until its " Frames"
// entry shows it without making it modal. The window only reads the
// controller: selecting a row or clicking a point selects that frame
// through the main window, whose steps in turn select the frame's row; the
// failures of its commands are reported through the main window too.
#ifndef TAVRIK_UI_FRAMES_WINDOW_H_
#define TAVRIK_UI_FRAMES_WINDOW_H_

#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "decoder/decoder_controller.h"
#include "decoder/pass_summary.h"
#include "frame_plot_data.h"

class FramePlots;
class FrameTableModel;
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

  // A file dialog by default.
  void SetSaveChooser(SaveChooser chooser) { choose_save_ = std::move(chooser); }

  // Follows the controller after any of its operations: reads its frames
  // afresh when it has taken another capture (at once while shown, or else
  // when next shown), and selects the row of its selected frame.
  void Follow();

  // Handlers.
  void ExportCsvClick();
  void SavePlotClick();
  void TimeAxisChosen(int index);

  const tavrik::PassSummary& Summary() const { return summary_; }

  QPushButton* ExportCsv1;
  QPushButton* SavePlot1;
  QComboBox* TimeAxis1;  // reception time, on-board time
  QTableView* Table1;
  QPlainTextEdit* Summary1;
  FramePlots* Plots1;
  FrameTableModel* Model;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Reads every frame once: the table, the summary and the plots.
  void Load();
  // Forgets the frames until the window is shown again.
  void Unload();
  FramePlotData PlotData(TimeAxis axis) const;
  void SelectRowOf(std::int32_t frame);
  void RowChosen(const QModelIndex& current);

  const tavrik::DecoderController& controller_;
  FrameSelector select_;
  CommandRunner run_;
  SaveChooser choose_save_;
  tavrik::PassSummary summary_;
  std::optional<std::uint64_t> shown_capture_;  // the controller's CaptureNumber the window shows
  bool selecting_row_ = false;
};

#endif  // TAVRIK_UI_FRAMES_WINDOW_H_
