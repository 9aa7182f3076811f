// FramePlots: the frames window's plots, stacked panes sharing one time
// axis, one pane per pane label of the plotted quantities (the battery
// voltage; the system and solar currents; the PA temperature; the on-board
// clock's offset), and a readout of the frame under the pointer. The mouse
// wheel zooms and dragging pans the time axis of every pane at once, and
// each pane's values fit what is in view; a double click shows everything
// again; a click near a point tells which frame it is. Where many thousands
// of points would share each pixel the panes draw the data's coarse series
// instead of the full one.
//
// Each pane has as many ticks as its height leaves room for, and values
// close around a large number are labelled from it (ValueTicker); a pane of
// several graphs has its legend beside it, outside the data; the frame the
// main window shows is marked on every pane; without frames the panes say
// so. The plot takes its colours from the widget's palette.
#ifndef TAVRIK_UI_FRAME_PLOTS_H_
#define TAVRIK_UI_FRAME_PLOTS_H_

#include <QByteArray>
#include <QPointF>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "decoder/frames/frame_store.h"
#include "frame_plot_data.h"
#include "plot_tickers.h"

class QEvent;
class QLabel;
class QMouseEvent;

class FramePlots : public QWidget {
  Q_OBJECT

 public:
  enum class PictureFormat { kPng, kPdf };

  // Where the full series are drawn rather than the coarse ones: at most
  // this many points in view.
  static constexpr int kMostFullPoints = 100'000;

  // `frames` (for the readout's texts) must outlive the plots.
  explicit FramePlots(const tavrik::FrameStore& frames, QWidget* parent = nullptr);

  // Plots `data`, all of it in view.
  void Show(FramePlotData data);
  const FramePlotData& Data() const { return data_; }

  // Adds the frames received after those shown (FramePlotData::Extend).
  // The time range stays where the user zoomed or panned it, or else still
  // shows all of the data; the value ranges take in the new values.
  void Extend(std::span<const tavrik::FrameRecord> records);

  // The time axis of every pane back to the whole of the data.
  void ShowAll();

  // The frame of the point nearest `position` (in the plot's coordinates)
  // along the time axis of the pane there, if it lies within a few pixels.
  std::optional<std::int32_t> FrameNear(QPointF position) const;

  // Marks frame `number` on every pane, in this data and the next, while
  // it has a time on the axis.
  void ShowSelected(std::int32_t number);

  // The title of a saved plot: the capture's name and the time range in
  // view.
  QString Title() const;
  // The plot as it is shown, with its title above it, as a PNG picture or
  // a PDF document (whose lines are hairlines).
  QByteArray Picture(PictureFormat format);

  QCPGraph* Graph(tavrik::FrameQuantity quantity) const {
    return graphs_[static_cast<std::size_t>(quantity)];
  }
  // The legend of the currents' pane.
  QCPLegend* Legend() const { return legend_; }
  // The base its ticks are labelled from, shown above the pane; and the
  // mark of the selected frame and the text shown without frames, for the
  // pane of `quantity`.
  QCPItemText* BaseText(tavrik::FrameQuantity quantity) const;
  QCPItemStraightLine* SelectedMark(tavrik::FrameQuantity quantity) const;
  QCPItemText* NoFramesText(tavrik::FrameQuantity quantity) const;
  // Whether the panes draw the coarse series now.
  bool DrawsCoarseSeries() const { return coarse_shown_; }

  QCustomPlot* Plot;
  QLabel* Readout;

 signals:
  void frameClicked(std::int32_t frame);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  struct Pane;

  void CreatePanes();
  // Each pane's value range around its values in the time range in view,
  // and the base of its tick labels.
  void FitValueRanges();
  // Ticks as many as each pane's size leaves room for, once the layout is
  // known.
  void FitTickCounts();
  void PlaceSelectedMark();
  void ApplyPalette();
  const Pane& PaneOf(tavrik::FrameQuantity quantity) const;
  // A pane's time range changed, by the user or by FollowTimeRange.
  void TimeRangeChanged(const QCPRange& range);
  // Gives every pane the time range `range` and picks the series for it.
  void FollowTimeRange(const QCPRange& range);
  void ShowDetailFor(const QCPRange& range);
  void PointerMoved(QMouseEvent* event);
  void ButtonReleased(QMouseEvent* event);

  const tavrik::FrameStore& store_;
  FramePlotData data_;
  // Top to bottom, each with the quantities it draws.
  struct Pane {
    QCPAxisRect* rect;
    std::vector<tavrik::FrameQuantity> quantities;
    QSharedPointer<ValueTicker> ticker;
    QString unit;
    QCPItemText* base_text;
    QCPItemText* no_frames;
    QCPItemStraightLine* selected;
  };
  std::vector<Pane> panes_;
  QSharedPointer<TimeTicker> time_ticker_;
  QCPLegend* legend_ = nullptr;
  std::optional<std::int32_t> selected_;
  std::array<QCPGraph*, tavrik::kFrameQuantityCount> graphs_{};
  bool coarse_shown_ = false;
  bool following_range_ = false;
  bool whole_span_shown_ = true;  // since ShowAll, with no zoom or pan
  QPointF press_position_;
};

#endif  // TAVRIK_UI_FRAME_PLOTS_H_
