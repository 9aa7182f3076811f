/*
 * Shows the frames of a store in one window: plots over the whole width, a sortable table with the
 * current frame's bytes beneath it, a pass summary beside them, and a live-connection panel and
 * export commands on top. The window listens to the store, and change notices are merged into one
 * queued `TakeChanges` call, which either reloads everything or appends only the new frames.
 * Loading waits until the window is shown. While the window is hidden, changes are ignored and a
 * replaced store unloads it. The selected frame is owned outside the window and arrives through
 * `ShowSelected`; the table reports user picks through `select_`. `selecting_row_` keeps the
 * window's own selection from being echoed back. File, connection and frame-number dialogs are
 * called through stored callables.
 */
#include "frames_window.h"

#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <utility>

#include "decoder/capture/hex_dump.h"
#include "decoder/capture/replacement_file.h"
#include "decoder/frames/csv_file.h"
#include "frame_plots.h"
#include "frame_table_model.h"
#include "live_panel.h"
#include "pass_summary_text.h"
#include "program_settings.h"
#include "screen_fit.h"
#include "window_place.h"

namespace {

// A text as wide as the widest of a column's cells, for its width: a
// field's largest value, or a sample of the widest of a derived value.
QString WidestCell(int column) {
  // Columns are in `kColumns` order, so `column` selects the same value the model shows there.
  const tavrik::FrameValue& value = FrameTableModel::kColumns[static_cast<std::size_t>(column)];
  if (value.field) {
    tavrik::FrameRecord record;
    const std::size_t bits = 8 * tavrik::RowOf(*value.field).bytes.width;
    // Every bit of the field's bytes set gives its largest raw value: for a 2-byte field, 16 bits,
    // 65535.
    record.values.raw[static_cast<std::size_t>(*value.field)] = (std::uint64_t{1} << bits) - 1;
    return FrameTableModel::CellText(record, column);
  }
  switch (value.derived) {
    case tavrik::DerivedValue::kFrameNumber:
      return QStringLiteral("10000000");
    case tavrik::DerivedValue::kReceptionTime:
      return QStringLiteral("2022-11-23T23:08:02.000Z");
    case tavrik::DerivedValue::kOnboardMoment:
      return QStringLiteral("2022-11-23T23:08:00.154Z");
    case tavrik::DerivedValue::kClockOffset:
      // The clock offset shares the fallback sample below.
      break;
  }
  // An on-board clock anywhere in its 32 bits of seconds.
  return QStringLiteral("-4294967295.999");
}

// The first window size; the splitter proportions below are fractions of it.
constexpr QSize kFirstSize(1240, 780);
constexpr int kSummaryWidth = 400;
constexpr int kCellPadding = 12;
// The lines of the bytes pane at first: a whole telemetry frame.
constexpr int kBytesLines = 4;


}  // namespace

FramesWindow::FramesWindow(const tavrik::FrameStore& frames, FrameSelector select,
                           CommandRunner run, QWidget* owner)
    : QWidget(owner, Qt::Window),
      ExportCsv1(new QPushButton(QStringLiteral("Export CSV\u2026"), this)),
      SavePlot1(new QPushButton(QStringLiteral("Save plot\u2026"), this)),
      TimeAxis1(new QComboBox(this)),
      Table1(new QTableView(this)),
      Summary1(new QPlainTextEdit(this)),
      Bytes1(new QPlainTextEdit(this)),
      Panes1(new QSplitter(Qt::Vertical, this)),
      Lists1(new QSplitter(Qt::Horizontal, this)),
      Rows1(new QSplitter(Qt::Vertical, this)),
      GoToFrame1(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_G), this)),
      Plots1(new FramePlots(frames, this)),
      Model(new FrameTableModel(frames, this)),
      Live1(new LivePanel(this)),
      frames_(frames),
      select_(std::move(select)),
      run_(std::move(run)),
      choose_save_([this](const QString& caption, const QString& filter,
                          const QString& suggested_name) -> std::optional<std::string> {
        // An empty name means the dialog was cancelled.
        const QString name = QFileDialog::getSaveFileName(this, caption, suggested_name, filter);
        if (name.isEmpty()) return std::nullopt;
        // Turned into the file system's local encoding for the `std::string` file calls.
        return QFile::encodeName(name).toStdString();
      }),
      choose_connection_([this](const LiveSettings& initial) -> std::optional<LiveSettings> {
        ConnectDialog dialog(initial, this);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.Settings();
      }),
      ask_frame_(tavrik::ui::FrameNumberDialog(this)) {
  setObjectName(QStringLiteral("FramesWindow"));
  setWindowTitle(QStringLiteral(" Frames"));
  ExportCsv1->setObjectName(QStringLiteral("ExportCsv1"));
  SavePlot1->setObjectName(QStringLiteral("SavePlot1"));
  TimeAxis1->setObjectName(QStringLiteral("TimeAxis1"));
  TimeAxis1->addItems({QStringLiteral("Reception time"), QStringLiteral("On-board time")});
  Table1->setObjectName(QStringLiteral("Table1"));
  Summary1->setObjectName(QStringLiteral("Summary1"));
  Plots1->setObjectName(QStringLiteral("Plots1"));
  Bytes1->setObjectName(QStringLiteral("Bytes1"));
  Panes1->setObjectName(QStringLiteral("Panes1"));
  Lists1->setObjectName(QStringLiteral("Lists1"));
  Rows1->setObjectName(QStringLiteral("Rows1"));
  {
    // Restoring the saved choice must not run `TimeAxisChosen`, which would save it again and
    // build plots before any load.
    const QSignalBlocker quiet(TimeAxis1);
    // Clamped to the two items, so a stored value out of range still picks one.
    TimeAxis1->setCurrentIndex(std::clamp(tavrik::ui::ProgramSettings().value(QLatin1String(tavrik::ui::kTimeAxisKey), 0).toInt(), 0, 1));
  }

  Table1->setModel(Model);
  Table1->setSelectionBehavior(QAbstractItemView::SelectRows);
  Table1->setSelectionMode(QAbstractItemView::SingleSelection);
  Table1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Table1->setWordWrap(false);
  Table1->verticalHeader()->hide();
  // Rows of one height: the view never measures millions of them.
  Table1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  Table1->verticalHeader()->setDefaultSectionSize(Table1->fontMetrics().height() + 4);
  // Widths come from sample texts, not from measuring the rows, so the cost does not grow with the
  // frame count.
  for (int column = 0; column < FrameTableModel::kColumnCount; ++column) {
    const QString widest = WidestCell(column);
    const QString heading = Model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    // The wider of the widest cell text and the heading, plus padding.
    const int width = std::max(Table1->fontMetrics().horizontalAdvance(widest),
                               Table1->horizontalHeader()->fontMetrics().horizontalAdvance(heading));
    Table1->setColumnWidth(column, width + kCellPadding);
  }
  // Turning sorting on sorts at once by the indicator, so it is set to frame ascending first,
  // which is capture order and needs no permutation.
  Table1->horizontalHeader()->setSortIndicator(FrameTableModel::kFrame, Qt::AscendingOrder);
  Table1->setSortingEnabled(true);

  Summary1->setReadOnly(true);
  Summary1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Summary1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  Bytes1->setReadOnly(true);
  Bytes1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Bytes1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

  auto* commands = new QHBoxLayout;
  commands->addWidget(ExportCsv1);
  commands->addWidget(SavePlot1);
  commands->addStretch(1);
  commands->addWidget(new QLabel(QStringLiteral("Time axis:"), this));
  commands->addWidget(TimeAxis1);
  // The plots over the whole width, the table (over the selected frame's
  // bytes) and the summary side by side below them.
  Rows1->addWidget(Table1);
  Rows1->addWidget(Bytes1);
  Rows1->setStretchFactor(0, 1);
  const QFontMetrics bytes_metrics(Bytes1->font());
  // Four lines of the bytes font, plus the frame and the document margin above and below.
  const int bytes_height = kBytesLines * bytes_metrics.lineSpacing() +
                           2 * (Bytes1->frameWidth() + qRound(Bytes1->document()->documentMargin()));
  // The lower panes get 2/5 of 780, which is 312 pixels; the table takes what the bytes pane
  // leaves. For example, with 74 pixels for the bytes pane the table gets 238.
  Rows1->setSizes({kFirstSize.height() * 2 / 5 - bytes_height, bytes_height});
  Lists1->addWidget(Rows1);
  Lists1->addWidget(Summary1);
  Lists1->setStretchFactor(0, 1);
  Lists1->setSizes({kFirstSize.width() - kSummaryWidth, kSummaryWidth});
  Panes1->addWidget(Plots1);
  Panes1->addWidget(Lists1);
  Panes1->setStretchFactor(0, 1);
  // Plots get 3/5 of 780 (468 pixels) and the lower panes 2/5 (312 pixels).
  Panes1->setSizes({kFirstSize.height() * 3 / 5, kFirstSize.height() * 2 / 5});
  // On a screen too small for the panes at their least, they scroll.
  auto* panes_area = new QScrollArea(this);
  panes_area->setFrameShape(QFrame::NoFrame);
  panes_area->setWidgetResizable(true);
  panes_area->setWidget(Panes1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Live1);
  layout->addLayout(commands);
  layout->addWidget(panes_area, 1);
  resize(kFirstSize);
  // Commands start enabled or disabled to match what the store already holds.
  EnableCommands();

  connect(ExportCsv1, &QPushButton::clicked, this, &FramesWindow::ExportCsvClick);
  connect(SavePlot1, &QPushButton::clicked, this, &FramesWindow::SavePlotClick);
  connect(TimeAxis1, &QComboBox::currentIndexChanged, this, &FramesWindow::TimeAxisChosen);
  connect(Live1->Connect1, &QPushButton::clicked, this, &FramesWindow::ConnectClick);
  connect(Live1->Disconnect1, &QPushButton::clicked, this, &FramesWindow::disconnectRequested);
  connect(Live1->RecordTo1, &QPushButton::clicked, this, &FramesWindow::RecordToClick);
  // Two slots on one signal: `ShowBytes` runs before `RowChosen`, in connection order.
  connect(Table1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &FramesWindow::ShowBytes);
  connect(Table1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &FramesWindow::RowChosen);
  connect(GoToFrame1, &QShortcut::activated, this, &FramesWindow::GoToFrameKey);
  // After a sort, the selected frame's row is selected again at its new position.
  connect(Model, &QAbstractItemModel::layoutChanged, this,
          [this] { SelectRowOf(selected_); });
  // A click on the plot goes to the selection's owner, which then calls `ShowSelected`.
  connect(Plots1, &FramePlots::frameClicked, this, [this](std::int32_t frame) { select_(frame); });
  // Registered once the widgets exist, and removed in the destructor.
  frames_.AddListener(*this);
}

FramesWindow::~FramesWindow() { frames_.RemoveListener(*this); }

void FramesWindow::ShowSelected(std::int32_t number) {
  // Kept even while hidden or with changes pending, so `showEvent` and `TakeChanges` can select it
  // later.
  selected_ = number;
  Plots1->ShowSelected(number);
  if (changed_from_) return;  // selected once the changes are taken in
  // After frames arrive, the table scrolls only if the selected row was in view, so a user who
  // scrolled away is not pulled back.
  const bool scroll = !arrived_ || selected_row_was_in_view_;
  arrived_ = false;
  // A hidden window selects nothing; `showEvent` does it.
  if (isVisible()) SelectRowOf(number, scroll);
}

void FramesWindow::FramesChanged(std::int32_t first) {
  // Changes while hidden or unloaded are skipped, because `Load` on showing reads every frame.
  if (!isVisible() || !loaded_) return;  // read when shown
  if (!arrived_) {
    const QModelIndex current = Table1->currentIndex();
    // Taken before the rows change; no current row counts as in view.
    selected_row_was_in_view_ = !current.isValid() || RowInView(Model->FrameAt(current.row()));
    arrived_ = true;
  }
  if (!changed_from_) {
    // Queued once per batch of changes; later notices only lower `changed_from_`.
    QMetaObject::invokeMethod(this, &FramesWindow::TakeChanges, Qt::QueuedConnection);
  }
  // The lowest changed frame wins: notices for 120 and then 95 leave 95.
  changed_from_ = std::min(changed_from_.value_or(first), first);
}

void FramesWindow::TakeChanges() {
  if (!changed_from_) return;  // replaced meanwhile
  // Cleared before the work, so a change during it queues a fresh call.
  const std::int32_t first = *std::exchange(changed_from_, std::nullopt);
  if (!loaded_) return;
  // With 100 frames loaded, a change from frame 100 reloads and one from frame 101 grows.
  if (first <= loaded_frames_) {
    // Frames shown already have changed: a timestamp record came after
    // its frame.
    Load();
  } else {
    Grow();
  }
  // The main window tells which frame it shows next, after the frames it
  // has taken.
  SelectRowOf(selected_, selected_row_was_in_view_);
}

void FramesWindow::FramesReplaced() {
  // A pending change is dropped, since the frames are reloaded or unloaded here.
  changed_from_.reset();
  EnableCommands();
  if (isVisible()) {
    Load();
  } else if (loaded_) {
    // A hidden window drops its stale contents and loads again when next shown.
    Unload();
  }
}

void FramesWindow::ShowLive(const LiveConnection& connection,
                            const tavrik::CaptureRecorder& recording) {
  Live1->Show(connection, recording);
}

void FramesWindow::showEvent(QShowEvent* event) {
  // Only shows the program asks for restore the saved place, not ones from the window system.
  if (!event->spontaneous()) tavrik::ui::RestoreWindowPlace(*this, {Panes1, Lists1, Rows1});
  if (!loaded_) Load();
  // Selects the frame chosen while the window was hidden.
  SelectRowOf(selected_);
  QWidget::showEvent(event);
}

void FramesWindow::hideEvent(QHideEvent* event) {
  if (!event->spontaneous()) tavrik::ui::SaveWindowPlace(*this, {Panes1, Lists1, Rows1});
  QWidget::hideEvent(event);
}

void FramesWindow::Load() {
  const std::int32_t frame_count = frames_.FrameCount();
  // Combo item 0 is reception time and item 1 on-board time.
  const TimeAxis axis = TimeAxis1->currentIndex() == 0 ? TimeAxis::kReception : TimeAxis::kOnboard;
  // One pass over the frames for the summary and the plots.
  summary_builder_ = {};
  FramePlotData plot(axis, frame_count);
  for (std::int32_t n = 1; n <= frame_count; ++n) {
    const tavrik::FrameRecord record = frames_.Frame(n);
    summary_builder_.Add(record);
    plot.Add(record);
  }
  summary_ = summary_builder_.Summary();
  if (axis == TimeAxis::kReception && summary_.frames > 0 &&
      summary_.frames_with_reception_time == 0) {
    // Nothing to plot against reception times: on-board times instead.
    const QSignalBlocker quiet(TimeAxis1);
    TimeAxis1->setCurrentIndex(1);
    plot = PlotData(TimeAxis::kOnboard);
  } else {
    plot.Finish();
  }

  // Reload goes back to capture order, so the header's indicator is reset to match.
  Model->Reload();
  ShowBytes(Table1->currentIndex());  // a reset model tells no new current row
  Table1->horizontalHeader()->setSortIndicator(FrameTableModel::kFrame, Qt::AscendingOrder);
  ShowSummary();
  Plots1->Show(std::move(plot));
  loaded_ = true;
  // `TakeChanges` compares a change against this count to choose between reload and growth.
  loaded_frames_ = frame_count;
  EnableCommands();
}

void FramesWindow::Grow() {
  const std::int32_t frame_count = frames_.FrameCount();
  std::vector<tavrik::FrameRecord> records;
  // Only the frames past those loaded are read, and they feed the summary and the plots alike.
  records.reserve(static_cast<std::size_t>(frame_count - loaded_frames_));
  for (std::int32_t n = loaded_frames_ + 1; n <= frame_count; ++n) {
    records.push_back(frames_.Frame(n));
    summary_builder_.Add(records.back());
  }
  summary_ = summary_builder_.Summary();
  Model->Grow();
  ShowSummary();
  Plots1->Extend(records);
  loaded_frames_ = frame_count;
  EnableCommands();
}

void FramesWindow::Unload() {
  // Empties the table, summary, plots and bytes; with `loaded_` false, change notices are ignored
  // until the next load.
  Model->Clear();
  summary_builder_ = {};
  summary_ = {};
  Summary1->clear();
  Plots1->Show(FramePlotData());
  Bytes1->clear();
  loaded_ = false;
  loaded_frames_ = 0;
}

void FramesWindow::EnableCommands() {
  // Export and go-to need frames; saving a plot stays enabled.
  const bool frames = frames_.FrameCount() > 0;
  ExportCsv1->setEnabled(frames);
  GoToFrame1->setEnabled(frames);
}

void FramesWindow::ShowBytes(const QModelIndex& current) {
  if (!current.isValid()) {
    Bytes1->clear();
    return;
  }
  const std::vector<std::uint8_t> bytes = frames_.FrameBytes(Model->FrameAt(current.row()));
  QString text = QString::fromLatin1(tavrik::HexDump(bytes));
  text.chop(1);  // no empty line after the last
  Bytes1->setPlainText(text);
}

void FramesWindow::ShowSummary() {
  QScrollBar* const scroll_bar = Summary1->verticalScrollBar();
  // Replacing the text scrolls to the top, so the position is restored afterwards.
  const int scrolled = scroll_bar->value();
  Summary1->setPlainText(PassSummaryText(summary_));
  scroll_bar->setValue(scrolled);
  // The model uses these frames to tint rows.
  Model->SetClockJumps(summary_.clock_jumps);
}

// A full pass over the store for one axis, used when the axis changes.
FramePlotData FramesWindow::PlotData(TimeAxis axis) const {
  FramePlotData plot(axis, frames_.FrameCount());
  for (std::int32_t n = 1; n <= frames_.FrameCount(); ++n) plot.Add(frames_.Frame(n));
  plot.Finish();
  return plot;
}

void FramesWindow::TimeAxisChosen(int index) {
  // The choice is saved so the next window starts with it.
  tavrik::ui::ProgramSettings().setValue(QLatin1String(tavrik::ui::kTimeAxisKey), index);
  Plots1->Show(PlotData(index == 0 ? TimeAxis::kReception : TimeAxis::kOnboard));
}

void FramesWindow::SelectRowOf(std::int32_t frame, bool scroll) {
  const int row = Model->RowOf(frame);
  // A frame with no row, such as one not yet loaded, selects nothing.
  if (row < 0) return;
  const QModelIndex index = Model->index(row, 0);
  // `RowChosen` ignores the row change this causes, so the selection is not sent back to its
  // owner.
  selecting_row_ = true;
  // The view scrolls to a new current row by itself unless told not to.
  Table1->setAutoScroll(scroll);
  Table1->selectionModel()->setCurrentIndex(
      index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  // Restored so keyboard and mouse moves scroll as usual.
  Table1->setAutoScroll(true);
  selecting_row_ = false;
  if (scroll) Table1->scrollTo(index);
}

bool FramesWindow::RowInView(std::int32_t frame) const {
  const int row = Model->RowOf(frame);
  // A row counts as in view when its first cell is at least partly visible.
  return row >= 0 &&
         Table1->viewport()->rect().intersects(Table1->visualRect(Model->index(row, 0)));
}

void FramesWindow::RowChosen(const QModelIndex& current) {
  if (selecting_row_ || !current.isValid()) return;
  const std::int32_t frame = Model->FrameAt(current.row());
  // Only a user's pick of a different frame goes to the selection's owner.
  if (frame != selected_) select_(frame);
}

namespace {

// The capture's name with `extension` for its place, as a file to write.
QString SuggestedName(const std::string& capture_path, const char* extension) {
  // `completeBaseName` drops the folder and the last suffix only: "pass.a.kss" gives "pass.a" plus
  // the extension.
  return QFileInfo(QFile::decodeName(QByteArray::fromStdString(capture_path))).completeBaseName() +
         QLatin1String(extension);
}

}  // namespace

void FramesWindow::ExportCsvClick() {
  const std::optional<std::string> path =
      choose_save_(QStringLiteral("Export CSV"), QStringLiteral("CSV files (*.csv)"),
                   SuggestedName(frames_.SourceName(), ".csv"));
  if (!path) return;
  // The writing and the path are handed to `run_` together.
  run_([this, &path] { tavrik::WriteCsvFile(*path, frames_); }, *path);
}

void FramesWindow::GoToFrameKey() {
  const std::int32_t last = frames_.FrameCount();
  if (last == 0) return;
  // The dialog offers the selected frame, capped at the last one.
  if (const std::optional<std::int32_t> number = ask_frame_(last, std::min(selected_, last))) {
    // A typed number is kept in 1..last: with 500 frames, 800 becomes 500.
    select_(std::clamp(*number, 1, last));
  }
}

void FramesWindow::ConnectClick() {
  // Settings offered from the decoder directory and the present UTC time; a connection is
  // requested only if the dialog is accepted.
  AskToConnect(OfferedLiveSettings(decoder_directory_, QDateTime::currentDateTimeUtc()));
}

void FramesWindow::AskToConnect(const LiveSettings& typed) {
  const std::optional<LiveSettings> settings = choose_connection_(typed);
  if (settings) emit connectRequested(*settings);
}

void FramesWindow::RecordToClick() {
  const std::string suggested =
      OfferedLiveSettings(decoder_directory_, QDateTime::currentDateTimeUtc()).recording_path;
  const std::optional<std::string> path =
      choose_save_(QStringLiteral("Record to"), QStringLiteral("Kiss files (*.kss)"),
                   QFile::decodeName(suggested.c_str()));
  if (path) emit recordToRequested(*path);
}

void FramesWindow::SavePlotClick() {
  const std::optional<std::string> path = choose_save_(
      QStringLiteral("Save plot"), QStringLiteral("PNG image (*.png);;PDF document (*.pdf)"),
      SuggestedName(frames_.SourceName(), ".png"));
  if (!path) return;
  // The format follows the chosen name: ".pdf" in any case gives a PDF, any other name a PNG.
  const bool pdf =
      QString::fromStdString(*path).endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive);
  // The picture is made here, before the writing is handed to `run_`.
  const QByteArray picture =
      Plots1->Picture(pdf ? FramePlots::PictureFormat::kPdf : FramePlots::PictureFormat::kPng);
  run_([&path, &picture] {
    tavrik::ReplaceFile(
        *path, std::string_view(picture.constData(), static_cast<std::size_t>(picture.size())));
  }, *path);
}
