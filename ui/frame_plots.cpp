#include "frame_plots.h"

#include <QBuffer>
#include <QLabel>
#include <QMouseEvent>
#include <QPdfWriter>
#include <QTimeZone>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "frame_table_model.h"

namespace {

using tavrik::FrameQuantity;

// The graphs' colours (the "tab10" palette), one quantity after the other.
const QColor kColours[] = {{31, 119, 180},  {255, 127, 14}, {44, 160, 44},   {214, 39, 40},
                           {148, 103, 189}, {140, 86, 75},  {227, 119, 194}, {127, 127, 127},
                           {188, 189, 34},  {23, 190, 207}};

struct PaneQuantities {
  std::string_view label;
  std::vector<FrameQuantity> quantities;
};

// The panes, top to bottom in the order of their first quantities, each
// with the quantities whose pane label it has.
std::vector<PaneQuantities> QuantityPanes() {
  std::vector<PaneQuantities> panes;
  for (const FrameQuantity quantity : tavrik::kFrameQuantities) {
    const std::string_view label = tavrik::ValueOf(quantity).shown.pane;
    const auto pane =
        std::find_if(panes.begin(), panes.end(),
                     [label](const PaneQuantities& other) { return other.label == label; });
    if (pane == panes.end()) {
      panes.push_back({label, {quantity}});
    } else {
      pane->quantities.push_back(quantity);
    }
  }
  return panes;
}

constexpr double kPickPixels = 6;   // how near a click or the pointer must be to a point
constexpr double kClickPixels = 3;  // how far the mouse may move in a click

// The readout of a frame: the frames table's texts of its values, each
// after its words and a number before its unit.
QString ReadoutText(const tavrik::FrameRecord& record) {
  QStringList parts;
  for (int column = 0; column < FrameTableModel::kColumnCount; ++column) {
    const tavrik::FrameValue& value = FrameTableModel::kColumns[static_cast<std::size_t>(column)];
    QString part = FrameTableModel::CellText(record, column);
    if (part.isEmpty()) part = QStringLiteral("\u2013");
    if (!value.shown.readout.empty()) {
      part = QString::fromUtf8(value.shown.readout) + u' ' + part;
    }
    if (value.form == tavrik::ValueForm::kNumber && !value.unit.empty()) {
      part += u' ' + QString::fromUtf8(value.unit);
    }
    parts << part;
  }
  return parts.join(QStringLiteral("   "));
}

}  // namespace

FramePlots::FramePlots(const tavrik::FrameStore& frames, QWidget* parent)
    : QWidget(parent),
      Plot(new QCustomPlot(this)),
      Readout(new QLabel(this)),
      store_(frames) {
  Plot->setObjectName(QStringLiteral("Plot"));
  Readout->setObjectName(QStringLiteral("Readout"));
  Readout->setTextFormat(Qt::PlainText);
  Readout->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Plot, 1);
  layout->addWidget(Readout);
  CreatePanes();
  Show(FramePlotData());

  connect(Plot, &QCustomPlot::mouseMove, this, &FramePlots::PointerMoved);
  connect(Plot, &QCustomPlot::mousePress, this,
          [this](QMouseEvent* event) { press_position_ = event->position(); });
  connect(Plot, &QCustomPlot::mouseRelease, this, &FramePlots::ButtonReleased);
  connect(Plot, &QCustomPlot::mouseDoubleClick, this, [this](QMouseEvent*) { ShowAll(); });
}

void FramePlots::CreatePanes() {
  Plot->plotLayout()->clear();
  Plot->plotLayout()->setRowSpacing(0);
  Plot->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
  // Only the currents' pane has a legend.
  Plot->setAutoAddPlottableToLegend(false);
  auto* margins = new QCPMarginGroup(Plot);
  QSharedPointer<QCPAxisTickerDateTime> ticker(new QCPAxisTickerDateTime);
  ticker->setTimeZone(QTimeZone::utc());
  ticker->setDateTimeFormat(QStringLiteral("yyyy-MM-dd\nhh:mm:ss"));
  const std::vector<PaneQuantities> panes = QuantityPanes();
  for (std::size_t i = 0; i < panes.size(); ++i) {
    auto* pane = new QCPAxisRect(Plot);
    Plot->plotLayout()->addElement(static_cast<int>(i), 0, pane);
    pane->setMarginGroup(QCP::msLeft | QCP::msRight, margins);
    QCPAxis* time = pane->axis(QCPAxis::atBottom);
    time->setTicker(ticker);
    time->setTickLabels(i + 1 == panes.size());
    pane->axis(QCPAxis::atLeft)->setLabel(QString::fromUtf8(panes[i].label));
    pane->setRangeDrag(Qt::Horizontal);
    pane->setRangeZoom(Qt::Horizontal);
    pane->setRangeDragAxes(time, nullptr);
    pane->setRangeZoomAxes(time, nullptr);
    connect(time, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this,
            &FramePlots::TimeRangeChanged);
    for (const FrameQuantity quantity : panes[i].quantities) {
      const auto index = static_cast<std::size_t>(quantity);
      QCPGraph* graph = Plot->addGraph(time, pane->axis(QCPAxis::atLeft));
      graph->setPen(QPen(kColours[index % std::size(kColours)]));
      graph->setName(QString::fromUtf8(tavrik::ValueOf(quantity).shown.graph));
      graphs_[index] = graph;
    }
    if (panes[i].quantities.size() > 1) {
      auto* legend = new QCPLegend;
      pane->insetLayout()->addElement(legend, Qt::AlignTop | Qt::AlignRight);
      legend->setLayer(QStringLiteral("legend"));
      for (const FrameQuantity quantity : panes[i].quantities) Graph(quantity)->addToLegend(legend);
    }
    panes_.push_back({pane, panes[i].quantities});
  }
}

void FramePlots::Show(FramePlotData data) {
  data_ = std::move(data);
  panes_.back()
      .rect->axis(QCPAxis::atBottom)
      ->setLabel(data_.Axis() == TimeAxis::kReception ? QStringLiteral("Reception time (UTC)")
                                                      : QStringLiteral("On-board time (UTC)"));
  for (const FrameQuantity quantity : tavrik::kFrameQuantities) {
    Graph(quantity)->setData(data_.Full(quantity));
  }
  FitValueRanges();
  coarse_shown_ = false;
  Readout->clear();
  ShowAll();
}

void FramePlots::Extend(std::span<const tavrik::FrameRecord> records) {
  // The graphs share the data's series, which take the frames in place.
  data_.Extend(records);
  FitValueRanges();
  if (whole_span_shown_) {
    ShowAll();
    return;
  }
  ShowDetailFor(panes_.front().rect->axis(QCPAxis::atBottom)->range());
  Plot->replot();
}

void FramePlots::FitValueRanges() {
  for (const Pane& pane : panes_) {
    std::optional<QCPRange> values;
    for (const FrameQuantity quantity : pane.quantities) {
      bool found = false;
      // The coarse series keeps the lowest and highest points.
      const QCPRange range = data_.Coarse(quantity)->valueRange(found);
      if (found) values = values ? values->expanded(range) : range;
    }
    if (!values) values = QCPRange(0, 1);
    if (values->size() == 0) *values = QCPRange(values->lower - 0.5, values->upper + 0.5);
    QCPAxis* value_axis = pane.rect->axis(QCPAxis::atLeft);
    value_axis->setRange(*values);
    value_axis->scaleRange(1.1);
  }
}

void FramePlots::ShowAll() {
  bool found = false;
  QCPRange times = data_.Times()->keyRange(found);
  if (!found) {
    times = QCPRange(0, 1);
  } else if (times.size() == 0) {
    times = QCPRange(times.lower - 1, times.upper + 1);  // one moment: a second either side
  }
  FollowTimeRange(times);
  whole_span_shown_ = true;
  Plot->replot();
}

void FramePlots::TimeRangeChanged(const QCPRange& range) {
  if (!following_range_) whole_span_shown_ = false;
  FollowTimeRange(range);
}

void FramePlots::FollowTimeRange(const QCPRange& range) {
  if (following_range_) return;
  following_range_ = true;
  for (const Pane& pane : panes_) pane.rect->axis(QCPAxis::atBottom)->setRange(range);
  following_range_ = false;
  ShowDetailFor(range);
}

void FramePlots::ShowDetailFor(const QCPRange& range) {
  const QCPGraphDataContainer& points = *data_.Times();
  const auto in_view = points.findEnd(range.upper, false) - points.findBegin(range.lower, false);
  const bool coarse = in_view > kMostFullPoints;
  if (coarse == coarse_shown_) return;
  coarse_shown_ = coarse;
  for (const FrameQuantity quantity : tavrik::kFrameQuantities) {
    Graph(quantity)->setData(coarse ? data_.Coarse(quantity) : data_.Full(quantity));
  }
}

std::optional<std::int32_t> FramePlots::FrameNear(QPointF position) const {
  QCPAxisRect* pane = Plot->axisRectAt(position);
  if (pane == nullptr || data_.PointCount() == 0) return std::nullopt;
  const QCPAxis* time = pane->axis(QCPAxis::atBottom);
  const double key = time->pixelToCoord(position.x());
  const QCPGraphDataContainer& points = *data_.Times();
  const auto after =
      std::lower_bound(points.constBegin(), points.constEnd(), key,
                       [](const QCPGraphData& point, double k) { return point.key < k; });
  int nearest = static_cast<int>(after - points.constBegin());
  if (nearest == points.size() ||
      (nearest > 0 && key - points.at(nearest - 1)->key < points.at(nearest)->key - key)) {
    --nearest;
  }
  if (std::abs(time->coordToPixel(points.at(nearest)->key) - position.x()) > kPickPixels)
    return std::nullopt;
  return data_.FrameAt(nearest);
}

void FramePlots::PointerMoved(QMouseEvent* event) {
  if (event->buttons() != Qt::NoButton) return;  // panning
  const std::optional<std::int32_t> frame = FrameNear(event->position());
  if (frame) Readout->setText(ReadoutText(store_.Frame(*frame)));
}

void FramePlots::ButtonReleased(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton ||
      (event->position() - press_position_).manhattanLength() > kClickPixels) {
    return;
  }
  if (const std::optional<std::int32_t> frame = FrameNear(event->position()))
    emit frameClicked(*frame);
}

QByteArray FramePlots::Picture(PictureFormat format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (format == PictureFormat::kPng) {
    Plot->toPixmap().save(&buffer, "PNG");
    return bytes;
  }
  QPdfWriter writer(&buffer);
  writer.setCreator(QStringLiteral("TAVRIK beacon decoder"));
  writer.setResolution(72);  // a pixel of the plot is a point of the page
  writer.setPageSize(QPageSize(QSizeF(Plot->size()), QPageSize::Point));
  writer.setPageMargins(QMarginsF());
  QCPPainter painter(&writer);
  painter.setMode(QCPPainter::pmVectorized);
  painter.setMode(QCPPainter::pmNoCaching);
  Plot->toPainter(&painter, Plot->width(), Plot->height());
  painter.end();
  return bytes;
}
