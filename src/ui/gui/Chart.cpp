#include "ui/gui/Chart.h"

#include "shell/MathHelpers.h"
#include "ui/Text.h"

#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QMouseEvent>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>

#include <algorithm>
#include <cmath>
#include <set>

namespace ui {

namespace {

QColor toQColor(long packed) {
    return QColor(static_cast<int>(packed & 0xFF), static_cast<int>((packed >> 8) & 0xFF),
                  static_cast<int>((packed >> 16) & 0xFF));
}

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// The graduation the shell's axis rounding gives for [low, high], without moving the range.
ChartTicks graduation(double low, double high) {
    double bas = low, haut = high, pas = 0, facteur = 1, decalage = 0;
    EchelleAxe(bas, haut, pas, facteur, decalage, 0);
    return {pas, facteur, decalage};
}

} // namespace

Chart::Chart(QWidget* parent) : QChartView(parent) {
    setRenderHint(QPainter::Antialiasing, false);
    setMouseTracking(true);
    // Widget pixels are the chart's own coordinates: no frame, the scene pinned at the top left.
    setFrameShape(QFrame::NoFrame);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QChart* c = chart();
    c->legend()->setAlignment(Qt::AlignBottom);
    c->legend()->hide();
    xAxis_ = new QCategoryAxis;
    yAxis_ = new QCategoryAxis;
    for (QCategoryAxis* a : {xAxis_, yAxis_}) {
        a->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        a->setGridLineVisible(false);
        a->setMinorGridLineVisible(false);
    }
    c->addAxis(xAxis_, Qt::AlignBottom);
    c->addAxis(yAxis_, Qt::AlignLeft);
    anchor_ = new QLineSeries;
    attach(anchor_);
    c->legend()->markers(anchor_).front()->setVisible(false);
    redraw();
}

Chart::~Chart() = default;

void Chart::attach(QAbstractSeries* series) {
    chart()->addSeries(series);
    series->attachAxis(xAxis_);
    series->attachAxis(yAxis_);
}

void Chart::setGridSize(int rows, int columns) {
    rows = std::max(rows, 0);
    columns = std::max(columns, 0);
    std::vector<double> grown(static_cast<size_t>(rows) * columns, 0.0);
    for (int r = 0; r < std::min(rows, rows_); ++r)
        for (int c = 0; c < std::min(columns, columns_); ++c)
            grown[static_cast<size_t>(r) * columns + c] = cells_[static_cast<size_t>(r) * columns_ + c];
    cells_ = std::move(grown);
    rows_ = rows;
    columns_ = columns;
    columnLabels_.resize(columns);
    changed();
}

bool Chart::setCell(int row, int column, double value) {
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return false;
    cells_[static_cast<size_t>(row) * columns_ + column] = value;
    changed();
    return true;
}

bool Chart::setCellText(int row, int column, std::string_view text) {
    return setCell(row, column, Val(text));
}

double Chart::cell(int row, int column) const {
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return 0;
    return cells_[static_cast<size_t>(row) * columns_ + column];
}

void Chart::setData(const std::vector<std::vector<double>>& rows) {
    size_t width = 0;
    for (const auto& r : rows)
        width = std::max(width, r.size());
    rows_ = static_cast<int>(rows.size());
    columns_ = static_cast<int>(width);
    cells_.assign(rows.size() * width, 0.0);
    for (size_t r = 0; r < rows.size(); ++r)
        std::copy(rows[r].begin(), rows[r].end(), cells_.begin() + static_cast<std::ptrdiff_t>(r * width));
    columnLabels_.resize(width);
    changed();
}

void Chart::setColumnLabel(int column, std::string label) {
    if (column < 0 || column >= columns_) return;
    columnLabels_[column] = std::move(label);
    changed();
}

void Chart::setCurveColor(int curve, long color) {
    if (curve < 0) return;
    if (static_cast<size_t>(curve) >= curveColors_.size()) curveColors_.resize(curve + 1, -1);
    curveColors_[curve] = color;
    changed();
}

void Chart::setTitle(std::string title) {
    chart()->setTitle(qs(title));
}

void Chart::setTitleFont(int points, bool bold) {
    QFont f = chart()->titleFont();
    f.setPointSize(points);
    f.setBold(bold);
    chart()->setTitleFont(f);
}

void Chart::setTitleColor(long color) {
    chart()->setTitleBrush(toQColor(color));
}

void Chart::setLegendVisible(bool visible) {
    chart()->legend()->setVisible(visible);
}

void Chart::setLegendFont(int points) {
    QFont f = chart()->legend()->font();
    f.setPointSize(points);
    chart()->legend()->setFont(f);
}

void Chart::setAxisTitle(ChartAxis axis, std::string title) {
    qtAxis(axis)->setTitleText(qs(title));
}

void Chart::setAxisTitleFont(ChartAxis axis, int points, bool bold) {
    QFont f = qtAxis(axis)->titleFont();
    f.setPointSize(points);
    f.setBold(bold);
    qtAxis(axis)->setTitleFont(f);
}

void Chart::setAxisTitleColor(ChartAxis axis, long color) {
    qtAxis(axis)->setTitleBrush(toQColor(color));
}

void Chart::setAxisLabelFont(ChartAxis axis, int points) {
    QFont f = qtAxis(axis)->labelsFont();
    f.setPointSize(points);
    qtAxis(axis)->setLabelsFont(f);
}

void Chart::setAxisFormat(ChartAxis axis, std::string pattern) {
    state(axis).format = std::move(pattern);
    applyAxis(axis);
}

void Chart::setAxisColor(ChartAxis axis, long color) {
    state(axis).color = color;
    QCategoryAxis* a = qtAxis(axis);
    a->setLinePenColor(toQColor(color));
    a->setLabelsColor(toQColor(color));
}

bool Chart::setAxisRange(ChartAxis axis, double minimum, double maximum, ChartTicks ticks) {
    if (!std::isfinite(minimum) || !std::isfinite(maximum) || !(maximum > minimum)) return false;
    AxisState& s = state(axis);
    s.automatic = false;
    s.minimum = minimum;
    s.maximum = maximum;
    s.ticks = ticks.minorStep > 0 && ticks.factor >= 1 ? ticks : graduation(minimum, maximum);
    applyAxis(axis);
    return true;
}

void Chart::setAxisAutomatic(ChartAxis axis) {
    state(axis).automatic = true;
    changed();
}

double Chart::axisMinimum(ChartAxis axis) const {
    settle();
    return state(axis).minimum;
}

double Chart::axisMaximum(ChartAxis axis) const {
    settle();
    return state(axis).maximum;
}

std::vector<std::string> Chart::axisLabels(ChartAxis axis) const {
    settle();
    return state(axis).labels;
}

void Chart::changed() {
    // A grid filled cell by cell would otherwise rebuild every curve once per cell; the chart is rebuilt
    // once, when control returns to the event loop or when something reads it first.
    if (dirty_) return;
    dirty_ = true;
    QMetaObject::invokeMethod(
        this, [this] { settle(); }, Qt::QueuedConnection);
}

void Chart::settle() const {
    if (!dirty_) return;
    dirty_ = false;
    const_cast<Chart*>(this)->redraw();
}

void Chart::setBars(std::vector<ChartBar> bars, long fill, long outline) {
    bars_ = std::move(bars);
    barFill_ = fill;
    barOutline_ = outline;
    changed();
}

int Chart::addOverlay(const ChartOverlay& overlay) {
    overlays_.push_back(overlay);
    changed();
    return static_cast<int>(overlays_.size()) - 1;
}

bool Chart::setOverlay(int index, const ChartOverlay& overlay) {
    if (index < 0 || index >= static_cast<int>(overlays_.size())) return false;
    overlays_[index] = overlay;
    changed();
    return true;
}

void Chart::clearOverlays() {
    overlays_.clear();
    changed();
}

bool Chart::dataExtent(ChartAxis axis, double& low, double& high) const {
    bool any = false;
    auto take = [&](double v) {
        if (!std::isfinite(v)) return;
        low = any ? std::min(low, v) : v;
        high = any ? std::max(high, v) : v;
        any = true;
    };
    const int offset = axis == ChartAxis::X ? 0 : 1;
    for (int pair = 0; 2 * pair + 1 < columns_; ++pair)
        for (int r = 0; r < rows_; ++r)
            take(cell(r, 2 * pair + offset));
    for (const ChartBar& b : bars_) {
        if (axis == ChartAxis::X) {
            take(b.left);
            take(b.right);
        } else {
            take(0);
            take(b.height);
        }
    }
    return any;
}

void Chart::applyAxis(ChartAxis axis) {
    AxisState& s = state(axis);
    if (s.automatic) {
        double low = 0, high = 1;
        dataExtent(axis, low, high);
        double pas = 0, facteur = 1, decalage = 0;
        EchelleAxe(low, high, pas, facteur, decalage, 0);
        s.minimum = low;
        s.maximum = high;
        s.ticks = {pas, facteur, decalage};
    }
    QCategoryAxis* a = qtAxis(axis);
    for (const QString& label : a->categoriesLabels())
        a->remove(label);
    a->setStartValue(s.minimum);
    a->setRange(s.minimum, s.maximum);
    s.labels.clear();

    // Every minor graduation is a tick; only the labelled ones show text. Qt keys categories by their
    // label, so unlabelled ticks and repeated labels are told apart by trailing zero-width spaces.
    const double width = s.maximum - s.minimum;
    const double step = s.ticks.minorStep;
    const double labelStep = step * s.ticks.factor;
    if (!(step > 0) || width / step > 2000) return;
    std::set<QString> used;
    auto unique = [&](QString text) {
        while (used.count(text))
            text += QChar(0x200B);
        used.insert(text);
        return text;
    };
    const double first = s.minimum + s.ticks.first;
    const double tolerance = width / 500;
    for (int i = 0;; ++i) {
        const double v = s.minimum + i * step;
        if (v > s.maximum + tolerance) break;
        const double k = (v - first) / labelStep;
        const bool labelled = v >= first - tolerance && std::abs(k - std::round(k)) * labelStep <= tolerance;
        if (labelled) {
            const double shown = std::abs(v) < 1e-10 ? 0.0 : v;
            const std::string text = Format(shown, s.format);
            s.labels.push_back(text);
            a->append(unique(qs(text)), v);
        } else {
            a->append(unique(QString()), v);
        }
    }
}

void Chart::redraw() {
    QChart* c = chart();
    for (QAbstractSeries* series : c->series())
        if (series != anchor_) {
            c->removeSeries(series);
            delete series;
        }

    if (!bars_.empty()) {
        // One step outline along the bars' tops, filled down to 0: adjacent bars share their edges.
        auto* upper = new QLineSeries;
        for (const ChartBar& b : bars_) {
            if (b.height == 0) continue;
            upper->append(b.left, 0);
            upper->append(b.left, b.height);
            upper->append(b.right, b.height);
            upper->append(b.right, 0);
        }
        auto* area = new QAreaSeries(upper);
        upper->setParent(area);
        area->setBrush(toQColor(barFill_));
        area->setPen(QPen(toQColor(barOutline_), 1));
        attach(area);
        c->legend()->markers(area).front()->setVisible(false);
    }

    for (int col = 0; col + 1 < columns_; col += 2) {
        auto* curve = new QLineSeries;
        for (int r = 0; r < rows_; ++r)
            curve->append(cell(r, col), cell(r, col + 1));
        curve->setName(qs(columnLabels_[col + 1]));
        const size_t index = static_cast<size_t>(col / 2);
        if (index < curveColors_.size() && curveColors_[index] >= 0)
            curve->setColor(toQColor(curveColors_[index]));
        attach(curve);
    }

    for (const ChartOverlay& o : overlays_) {
        auto* line = new QLineSeries;
        line->append(o.x1, o.y1);
        line->append(o.x2, o.y2);
        line->setPen(QPen(toQColor(o.color), 1));
        line->setVisible(o.visible);
        attach(line);
        c->legend()->markers(line).front()->setVisible(false);
    }

    applyAxis(ChartAxis::X);
    applyAxis(ChartAxis::Y);
}

QPointF Chart::toData(QPointF pixel) const {
    settleLayout();
    return chart()->mapToValue(pixel, anchor_);
}

QPointF Chart::toPixel(QPointF data) const {
    settleLayout();
    return chart()->mapToPosition(data, anchor_);
}

void Chart::settleLayout() const {
    settle();
    // A chart never shown gets no resize event; its plot area must follow the widget's size anyway,
    // or pictures and the data-unit mapping would use a stale layout.
    auto* self = const_cast<Chart*>(this);
    if (chart()->size() != QSizeF(size())) {
        chart()->resize(size());
        self->setSceneRect(chart()->geometry());
    }
    // The chart lays itself out on posted layout requests; deliver them now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (QGraphicsLayout* layout = chart()->layout()) layout->activate();
}

QImage Chart::renderImage(QSize size) {
    resize(size);
    settleLayout();
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    scene()->render(&painter, QRectF(image.rect()), chart()->geometry());
    return image;
}

void Chart::mouseMoveEvent(QMouseEvent* event) {
    const QPointF value = toData(event->position());
    emit pointerMoved(value.x(), value.y());
    QChartView::mouseMoveEvent(event);
}

} // namespace ui
