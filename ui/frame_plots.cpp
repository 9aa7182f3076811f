#include "frame_plots.h"

#include <QBuffer>
#include <QDateTime>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPdfWriter>
#include <QScopeGuard>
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
  // As wide as the window makes it, whatever its text: the window never
  // grows with the readout.
  Readout->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Plot, 1);
  layout->addWidget(Readout);
  CreatePanes();
  ApplyPalette();
  Show(FramePlotData());

  connect(Plot, &QCustomPlot::afterLayout, this, &FramePlots::FitTickCounts);
  connect(Plot, &QCustomPlot::mouseMove, this, &FramePlots::PointerMoved);
  connect(Plot, &QCustomPlot::mousePress, this,
          [this](QMouseEvent* event) { press_position_ = event->position(); });
  connect(Plot, &QCustomPlot::mouseRelease, this, &FramePlots::ButtonReleased);
  connect(Plot, &QCustomPlot::mouseDoubleClick, this, [this](QMouseEvent*) { ShowAll(); });
}

void FramePlots::CreatePanes() {
  QCPLayoutGrid* grid = Plot->plotLayout();
  grid->clear();
  grid->setRowSpacing(0);
  Plot->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
  // Only the currents' pane has a legend.
  Plot->setAutoAddPlottableToLegend(false);
  auto* margins = new QCPMarginGroup(Plot);
  time_ticker_.reset(new TimeTicker);
  const std::vector<PaneQuantities> panes = QuantityPanes();
  for (std::size_t i = 0; i < panes.size(); ++i) {
    const int row = static_cast<int>(i);
    auto* pane = new QCPAxisRect(Plot);
    grid->addElement(row, 0, pane);
    pane->setMarginGroup(QCP::msLeft | QCP::msRight, margins);
    QCPAxis* time = pane->axis(QCPAxis::atBottom);
    time->setTicker(time_ticker_);
    time->setTickLabels(i + 1 == panes.size());
    QCPAxis* values = pane->axis(QCPAxis::atLeft);
    values->setLabel(QString::fromUtf8(panes[i].label));
    QSharedPointer<ValueTicker> ticker(new ValueTicker);
    values->setTicker(ticker);
    pane->setRangeDrag(Qt::Horizontal);
    pane->setRangeZoom(Qt::Horizontal);
    pane->setRangeDragAxes(time, nullptr);
    pane->setRangeZoomAxes(time, nullptr);
    connect(time, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this,
            &FramePlots::TimeRangeChanged);
    for (const FrameQuantity quantity : panes[i].quantities) {
      const auto index = static_cast<std::size_t>(quantity);
      QCPGraph* graph = Plot->addGraph(time, values);
      QPen pen(kColours[index % std::size(kColours)], 1);
      pen.setCosmetic(true);  // a pixel wide on the screen, a hairline in a PDF
      graph->setPen(pen);
      graph->setName(QString::fromUtf8(tavrik::ValueOf(quantity).shown.graph));
      graphs_[index] = graph;
    }
    if (panes[i].quantities.size() > 1) {
      // Beside the pane, at its top, in a column of its own: never over
      // the data.
      legend_ = new QCPLegend;
      auto* side = new QCPLayoutGrid;
      grid->addElement(row, 1, side);
      side->addElement(0, 0, legend_);
      side->addElement(1, 0, new QCPLayoutElement(Plot));
      side->setRowStretchFactors({0.001, 1});
      side->setAutoMargins(QCP::msNone);
      side->setMargins(QMargins(6, 0, 2, 0));  // its border clear of the axis and the edge
      legend_->setLayer(QStringLiteral("legend"));
      for (const FrameQuantity quantity : panes[i].quantities) Graph(quantity)->addToLegend(legend_);
    }

    // The base of the tick labels above the pane's top left corner.
    auto* base_text = new QCPItemText(Plot);
    base_text->setClipToAxisRect(false);
    base_text->position->setAxisRect(pane);
    base_text->position->setType(QCPItemPosition::ptAxisRectRatio);
    base_text->position->setCoords(0, 0);
    base_text->setPositionAlignment(Qt::AlignLeft | Qt::AlignBottom);
    base_text->setVisible(false);
    auto* no_frames = new QCPItemText(Plot);
    no_frames->setClipAxisRect(pane);
    no_frames->position->setAxisRect(pane);
    no_frames->position->setType(QCPItemPosition::ptAxisRectRatio);
    no_frames->position->setCoords(0.5, 0.5);
    no_frames->setPositionAlignment(Qt::AlignCenter);
    no_frames->setText(QStringLiteral("No frames"));
    auto* selected = new QCPItemStraightLine(Plot);
    selected->setClipAxisRect(pane);
    selected->point1->setAxes(time, values);
    selected->point2->setAxes(time, values);
    selected->setVisible(false);
    panes_.push_back({pane, panes[i].quantities, ticker,
                      QString::fromUtf8(tavrik::ValueOf(panes[i].quantities.front()).unit),
                      base_text, no_frames, selected});
  }
  // The legend's column as narrow as the legend.
  grid->setColumnStretchFactors({1, 0.001});
}

const FramePlots::Pane& FramePlots::PaneOf(FrameQuantity quantity) const {
  return *std::find_if(panes_.begin(), panes_.end(), [quantity](const Pane& pane) {
    return std::find(pane.quantities.begin(), pane.quantities.end(), quantity) !=
           pane.quantities.end();
  });
}

QCPItemText* FramePlots::BaseText(FrameQuantity quantity) const { return PaneOf(quantity).base_text; }
QCPItemStraightLine* FramePlots::SelectedMark(FrameQuantity quantity) const {
  return PaneOf(quantity).selected;
}
QCPItemText* FramePlots::NoFramesText(FrameQuantity quantity) const {
  return PaneOf(quantity).no_frames;
}

void FramePlots::Show(FramePlotData data) {
  data_ = std::move(data);
  QCPAxis* bottom = panes_.back().rect->axis(QCPAxis::atBottom);
  bottom->setLabel(data_.Axis() == TimeAxis::kReception ? QStringLiteral("Reception time (UTC)")
                                                        : QStringLiteral("On-board time (UTC)"));
  // Without frames, no axis of 1970: the panes say that there are none.
  const bool empty = data_.PointCount() == 0;
  for (const Pane& pane : panes_) {
    pane.no_frames->setVisible(empty);
    for (QCPAxis* axis : {pane.rect->axis(QCPAxis::atBottom), pane.rect->axis(QCPAxis::atLeft)}) {
      axis->setTicks(!empty);
      axis->grid()->setVisible(!empty);
    }
    pane.rect->axis(QCPAxis::atLeft)->setTickLabels(!empty);
  }
  bottom->setTickLabels(!empty);
  for (const FrameQuantity quantity : tavrik::kFrameQuantities) {
    Graph(quantity)->setData(data_.Full(quantity));
  }
  coarse_shown_ = false;
  Readout->clear();
  PlaceSelectedMark();
  ShowAll();
}

void FramePlots::Extend(std::span<const tavrik::FrameRecord> records) {
  // The graphs share the data's series, which take the frames in place.
  const bool was_empty = data_.PointCount() == 0;
  data_.Extend(records);
  if (was_empty && data_.PointCount() > 0) {
    Show(std::move(data_));
    return;
  }
  PlaceSelectedMark();  // the selected frame may be one of the new ones
  if (whole_span_shown_) {
    ShowAll();
    return;
  }
  ShowDetailFor(panes_.front().rect->axis(QCPAxis::atBottom)->range());
  FitValueRanges();
  Plot->replot();
}

void FramePlots::FitValueRanges() {
  const QCPRange times = panes_.front().rect->axis(QCPAxis::atBottom)->range();
  for (Pane& pane : panes_) {
    std::optional<QCPRange> values;
    for (const FrameQuantity quantity : pane.quantities) {
      const std::optional<QCPRange> range = data_.ValueRange(quantity, times);
      if (range) values = values ? values->expanded(*range) : *range;
    }
    QCPAxis* value_axis = pane.rect->axis(QCPAxis::atLeft);
    if (!values) {
      // Nothing in view: the range stays, or 0 to 1 without any data.
      if (data_.PointCount() > 0) continue;
      values = QCPRange(0, 1);
    }
    if (values->size() == 0) *values = QCPRange(values->lower - 0.5, values->upper + 0.5);
    value_axis->setRange(*values);
    value_axis->scaleRange(1.1);  // a twentieth of the range above and below

    const std::optional<double> base = ValueTicker::BaseFor(value_axis->range());
    pane.ticker->SetBase(base);
    pane.base_text->setVisible(base.has_value());
    if (base) pane.base_text->setText(ValueTicker::BaseText(*base, pane.unit));
    // Room above the pane for the base.
    pane.rect->setMinimumMargins(
        QMargins(0, base ? QFontMetrics(pane.base_text->font()).height() : 0, 0, 0));
  }
}

void FramePlots::FitTickCounts() {
  QCPLayoutGrid* grid = Plot->plotLayout();
  const auto lay_out_again = [grid] {
    for (const auto phase : {QCPLayoutElement::upPreparation, QCPLayoutElement::upMargins,
                             QCPLayoutElement::upLayout}) {
      grid->update(phase);
    }
  };
  // Every pane as tall inside as the others, whatever its margins (the
  // time's labels below the bottom pane, a base above a pane): the rows'
  // stretch factors in proportion to what each needs.
  const int first_row = grid->rowCount() - static_cast<int>(panes_.size());  // after a title
  int outer = 0;
  int margins = 0;
  for (const Pane& pane : panes_) {
    outer += pane.rect->outerRect().height();
    margins += pane.rect->outerRect().height() - pane.rect->height();
  }
  const double inside = double(outer - margins) / double(panes_.size());
  bool restretched = false;
  for (std::size_t i = 0; i < panes_.size() && inside > 0; ++i) {
    const QCPAxisRect& pane = *panes_[i].rect;
    const double stretch = inside + pane.outerRect().height() - pane.height();
    const int row = first_row + static_cast<int>(i);
    if (std::abs(grid->rowStretchFactors()[row] - stretch) > 1) {
      grid->setRowStretchFactor(row, stretch);
      restretched = true;
    }
  }
  if (restretched) lay_out_again();

  // Value ticks a sixth of the pane apart, but no closer than a label and
  // a quarter and no further than three labels; a time tick every two
  // widths of a label.
  const QFontMetrics metrics(panes_.front().rect->axis(QCPAxis::atLeft)->tickLabelFont());
  bool recounted = false;
  for (const Pane& pane : panes_) {
    const int height = pane.rect->height();
    const int spacing = std::clamp(height / 6, metrics.height() * 5 / 4, metrics.height() * 3);
    const int count = std::max(2, height / spacing);
    if (pane.ticker->tickCount() != count) {
      pane.ticker->setTickCount(count);
      recounted = true;
    }
  }
  const int label_width = metrics.horizontalAdvance(QStringLiteral("2022-11-23 "));
  const int time_count = std::max(2, panes_.front().rect->width() / (2 * label_width));
  if (time_ticker_->tickCount() != time_count) {
    time_ticker_->setTickCount(time_count);
    recounted = true;
  }
  // The ticks again, and the margins their labels need.
  if (recounted) lay_out_again();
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
  FitValueRanges();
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

void FramePlots::ShowSelected(std::int32_t number) {
  selected_ = number;
  PlaceSelectedMark();
  Plot->replot();
}

void FramePlots::PlaceSelectedMark() {
  std::optional<double> time;
  if (selected_ && *selected_ >= 1 && *selected_ <= store_.FrameCount() &&
      data_.PointCount() > 0) {
    time = data_.TimeOf(store_.Frame(*selected_));
  }
  for (const Pane& pane : panes_) {
    pane.selected->setVisible(time.has_value());
    if (!time) continue;
    pane.selected->point1->setCoords(*time, 0);
    pane.selected->point2->setCoords(*time, 1);
  }
}

void FramePlots::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange) {
    ApplyPalette();
    Plot->replot();
  }
  QWidget::changeEvent(event);
}

void FramePlots::ApplyPalette() {
  const QPalette& colours = palette();
  const QColor text = colours.color(QPalette::Text);
  const QColor base = colours.color(QPalette::Base);
  // The grid a quarter of the way from the background to the text.
  const QColor grid = QColor::fromRgbF(base.redF() + (text.redF() - base.redF()) / 4,
                                       base.greenF() + (text.greenF() - base.greenF()) / 4,
                                       base.blueF() + (text.blueF() - base.blueF()) / 4);
  Plot->setBackground(colours.brush(QPalette::Base));
  for (const Pane& pane : panes_) {
    for (QCPAxis* axis : pane.rect->axes()) {
      axis->setBasePen(QPen(text, 0));
      axis->setTickPen(QPen(text, 0));
      axis->setSubTickPen(QPen(text, 0));
      axis->setTickLabelColor(text);
      axis->setLabelColor(text);
      axis->grid()->setPen(QPen(grid, 0, Qt::DotLine));
      axis->grid()->setZeroLinePen(Qt::NoPen);
    }
    pane.base_text->setColor(text);
    pane.no_frames->setColor(text);
    // Dashes of the text's colour stand out on any graph's colour.
    pane.selected->setPen(QPen(text, 0, Qt::DashLine));
  }
  legend_->setBrush(colours.brush(QPalette::Base));
  legend_->setBorderPen(QPen(text, 0));
  legend_->setTextColor(text);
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

QString FramePlots::Title() const {
  const QString name = QFileInfo(QFile::decodeName(QByteArray::fromStdString(store_.SourceName())))
                           .fileName();
  if (data_.PointCount() == 0) return name;
  const QCPRange times = panes_.front().rect->axis(QCPAxis::atBottom)->range();
  const auto moment = [](double seconds) {
    return QDateTime::fromMSecsSinceEpoch(std::llround(seconds * 1000), QTimeZone::utc());
  };
  const QDateTime from = moment(times.lower);
  const QDateTime to = moment(times.upper);
  const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
  return QStringLiteral("%1, %2 to %3 UTC")
      .arg(name, from.toString(format),
           to.toString(from.date() == to.date() ? QStringLiteral("hh:mm:ss") : format));
}

QByteArray FramePlots::Picture(PictureFormat format) {
  // The title in a row of its own above the panes while the picture is made.
  QCPLayoutGrid* grid = Plot->plotLayout();
  grid->insertRow(0);
  grid->setRowStretchFactor(0, 0.001);  // no taller than its text
  auto* title = new QCPTextElement(Plot, Title());
  title->setTextColor(palette().color(QPalette::Text));
  grid->addElement(0, 0, title);
  const auto remove_title = qScopeGuard([this, grid, title] {
    grid->remove(title);
    grid->simplify();
    Plot->replot();
  });

  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (format == PictureFormat::kPng) {
    Plot->toPixmap().save(&buffer, "PNG");
    return bytes;
  }
  // A pixel of the plot is a point of the page, and the cosmetic pens of
  // the lines a device pixel of kPdfPixelsPerPoint: hairlines.
  constexpr int kPdfPixelsPerPoint = 4;
  QPdfWriter writer(&buffer);
  writer.setCreator(QStringLiteral("TAVRIK beacon decoder"));
  writer.setTitle(title->text());
  writer.setResolution(72 * kPdfPixelsPerPoint);
  writer.setPageSize(QPageSize(QSizeF(Plot->size()), QPageSize::Point));
  writer.setPageMargins(QMarginsF());
  QCPPainter painter(&writer);
  painter.setMode(QCPPainter::pmVectorized);
  painter.setMode(QCPPainter::pmNoCaching);
  painter.scale(kPdfPixelsPerPoint, kPdfPixelsPerPoint);
  Plot->toPainter(&painter, Plot->width(), Plot->height());
  painter.end();
  return bytes;
}
