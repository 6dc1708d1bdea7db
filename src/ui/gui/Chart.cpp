#include "ui/gui/Chart.h"

#include "ui/AxisScale.h"
#include "ui/Text.h"
#include "ui/TickLabels.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QGraphicsLayout>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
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

// The axis rounding (ui/AxisScale.h) of [low, high]: the range widened to whole graduations, and the
// graduation. The rounding takes a range under 1e-6 for a constant: fine data (front radii,
// evaporation rates) are rounded in a scale where their range is of the order of one.
ChartTicks roundAxis(double& low, double& high) {
    const double width = high - low;
    const double scale = width > 0 && width < 1e-3 ? std::pow(10.0, -std::floor(std::log10(width))) : 1.0;
    low *= scale;
    high *= scale;
    double pas = 0, facteur = 1, decalage = 0;
    EchelleAxe(low, high, pas, facteur, decalage, 0);
    low /= scale;
    high /= scale;
    return {pas / scale, facteur, decalage / scale};
}

// The graduation of roundAxis for [low, high], without moving the range: its labels stand on
// whole multiples of their step, as on an automatic axis.
ChartTicks graduation(double low, double high) {
    double bas = low, haut = high;
    ChartTicks ticks = roundAxis(bas, haut);
    const double labelStep = ticks.minorStep * ticks.factor;
    if (labelStep > 0) ticks.first = std::ceil(low / labelStep - 1e-9) * labelStep - low;
    return ticks;
}

// Room kept around each label beyond its text, pixels: Qt's padding on both sides, and across the
// x axis a gap between neighbours.
constexpr double kLabelRoomAcross = 14;
constexpr double kLabelRoomUp = 10;
// Length of an unlabelled graduation mark, and the least distance between two, pixels.
constexpr double kMarkLength = 3;
constexpr double kFewestPixelsBetweenMarks = 3;
// No axis carries more graduations than this; beyond it the marks are left out.
constexpr double kMostGraduations = 2000;

// Decimals that show every multiple of `step` exactly, at most 6; -1 when 6 are not enough.
int decimalsFor(double step) {
    for (int d = 0; d <= 6; ++d) {
        const double scaled = step * std::pow(10.0, d);
        if (std::abs(scaled - std::round(scaled)) <= 1e-6 * std::max(1.0, scaled)) return d;
    }
    return -1;
}

// The pattern of an axis given none: plain decimals for ordinary magnitudes, scientific otherwise.
std::string automaticPattern(double labelStep, double largest) {
    constexpr const char* kScientific = "0.0##E+00";
    if (!(labelStep > 0) || largest >= 1e6 || labelStep < 1e-4) return kScientific;
    const int d = decimalsFor(labelStep);
    if (d < 0) return kScientific;
    return d == 0 ? std::string("0") : "0." + std::string(static_cast<size_t>(d), '0');
}

// Labels of a logarithmic axis stand at whole decades.
std::string decadePattern(double lowestDecade, double highestDecade) {
    if (lowestDecade < -3 || highestDecade > 5) return "0E+00";
    const int d = static_cast<int>(std::max(0.0, -lowestDecade));
    return d == 0 ? std::string("0") : "0." + std::string(static_cast<size_t>(d), '0');
}

// One graduation of an axis, in axis units; the labelled ones carry their text.
struct Graduation {
    double value = 0;
    bool labelled = false;
    std::string text;
};

} // namespace

// Draws the unlabelled graduations, which the axes themselves do not: an axis whose every
// graduation were a Qt category would share its width among all of them and cut every label short.
class GraduationMarks : public QGraphicsItem {
  public:
    GraduationMarks(const Chart* owner, QGraphicsItem* parent) : QGraphicsItem(parent), owner_(owner) {}
    QRectF boundingRect() const override { return parentItem()->boundingRect(); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        owner_->paintMarks(painter);
    }
    void refresh() {
        prepareGeometryChange();
        update();
    }

  private:
    const Chart* owner_;
};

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
    marks_ = new GraduationMarks(this, c);
    marks_->setZValue(10);
    connect(c, &QChart::plotAreaChanged, this, [this] { marks_->refresh(); });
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
    s.fixedMinimum = minimum;
    s.fixedMaximum = maximum;
    s.fixedTicks = ticks.minorStep > 0 && ticks.factor >= 1 ? ticks : graduation(minimum, maximum);
    applyAxis(axis);
    return true;
}

void Chart::setAxisAutomatic(ChartAxis axis) {
    state(axis).automatic = true;
    changed();
}

void Chart::setAxisLogarithmic(ChartAxis axis, bool logarithmic) {
    if (state(axis).logarithmic == logarithmic) return;
    state(axis).logarithmic = logarithmic;
    changed();
}

double Chart::axisMinimum(ChartAxis axis) const {
    settle();
    return fromAxis(axis, state(axis).minimum);
}

double Chart::axisMaximum(ChartAxis axis) const {
    settle();
    return fromAxis(axis, state(axis).maximum);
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
    // A chart on screen is laid out at once too, so that a picture taken next shows the new labels.
    QMetaObject::invokeMethod(
        this, [this] { isVisible() ? settleLayout() : settle(); }, Qt::QueuedConnection);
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
    auto take = [&](double value) {
        const std::optional<double> v = onAxis(axis, value);
        if (!v) return;
        low = any ? std::min(low, *v) : *v;
        high = any ? std::max(high, *v) : *v;
        any = true;
    };
    const int offset = axis == ChartAxis::X ? 0 : 1;
    for (int pair = 0; 2 * pair + 1 < columns_; ++pair)
        for (int r = 0; r < rows_; ++r)
            take(cell(r, 2 * pair + offset));
    for (const ChartBar& b : bars_) {
        if (x_.logarithmic || y_.logarithmic) break;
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

std::optional<double> Chart::onAxis(ChartAxis axis, double value) const {
    if (!std::isfinite(value)) return std::nullopt;
    if (!state(axis).logarithmic) return value;
    if (!(value > 0)) return std::nullopt;
    return std::log10(value);
}

double Chart::fromAxis(ChartAxis axis, double value) const {
    return state(axis).logarithmic ? std::pow(10.0, value) : value;
}

double Chart::plotLength(ChartAxis axis) const {
    const QRectF plot = chart()->plotArea();
    if (plot.width() > 20 && plot.height() > 20) return axis == ChartAxis::X ? plot.width() : plot.height();
    // Not laid out yet: the share of the widget that axes, titles and margins usually leave.
    return axis == ChartAxis::X ? 0.75 * width() : 0.65 * height();
}

void Chart::applyAxis(ChartAxis axis) {
    AxisState& s = state(axis);
    std::vector<Graduation> graduations;
    std::string pattern = s.format;
    double labelStep = 0;
    if (s.logarithmic) {
        if (!s.automatic && s.fixedMinimum > 0) {
            s.minimum = std::log10(s.fixedMinimum);
            s.maximum = std::log10(s.fixedMaximum);
        } else {
            double low = 0, high = 1;
            dataExtent(axis, low, high);
            s.minimum = std::floor(low);
            s.maximum = std::max(std::ceil(high), s.minimum + 1);
        }
        const double firstDecade = std::floor(s.minimum);
        const double lastDecade = std::ceil(s.maximum);
        if (pattern.empty()) pattern = decadePattern(std::ceil(s.minimum), std::floor(s.maximum));
        const double tolerance = (s.maximum - s.minimum) / 1000;
        if ((lastDecade - firstDecade) * 9 <= kMostGraduations)
            for (double decade = firstDecade; decade <= lastDecade; ++decade)
                for (int j = 1; j <= 9; ++j) {
                    const double v = decade + std::log10(static_cast<double>(j));
                    if (v >= s.minimum - tolerance && v <= s.maximum + tolerance)
                        graduations.push_back({v, j == 1, {}});
                }
        labelStep = 1;
    } else {
        if (s.automatic) {
            double low = 0, high = 1;
            dataExtent(axis, low, high);
            s.ticks = roundAxis(low, high);
            s.minimum = low;
            s.maximum = high;
        } else {
            s.minimum = s.fixedMinimum;
            s.maximum = s.fixedMaximum;
            s.ticks = s.fixedTicks;
        }
        const double width = s.maximum - s.minimum;
        const double step = s.ticks.minorStep;
        labelStep = step * s.ticks.factor;
        if (step > 0 && width / step <= kMostGraduations) {
            // The graduations fall in step with the labelled ones, wherever the range begins.
            const double first = s.minimum + s.ticks.first;
            const double start = first - std::floor((first - s.minimum) / step + 1e-9) * step;
            const double tolerance = width / 500;
            for (int i = 0;; ++i) {
                const double v = start + i * step;
                if (v > s.maximum + tolerance) break;
                const double k = (v - first) / labelStep;
                const bool labelled =
                    v >= first - tolerance && std::abs(k - std::round(k)) * labelStep <= tolerance;
                graduations.push_back({v, labelled, {}});
            }
        }
        if (pattern.empty())
            pattern = automaticPattern(labelStep, std::max(std::abs(s.minimum), std::abs(s.maximum)));
    }
    std::vector<double> labelValues;
    for (const Graduation& g : graduations)
        if (g.labelled) {
            // A graduation a rounding error away from zero reads 0.
            const double value = fromAxis(axis, g.value);
            const bool zero = !s.logarithmic && std::abs(value) < 1e-6 * std::abs(labelStep);
            labelValues.push_back(zero ? 0.0 : value);
        }
    // A pattern set for another range ("0 K" on 0 .. 1) would show neighbours alike.
    const std::vector<std::string> labelTexts = distinctLabels(labelValues, pattern);
    std::size_t nextText = 0;
    for (Graduation& g : graduations)
        if (g.labelled) g.text = labelTexts[nextText++];

    // Qt gives each label an equal share of the axis and cuts longer ones short: keep every 2nd,
    // 5th, 10th ... labelled graduation, preferring round values, until the texts fit their share.
    QCategoryAxis* a = qtAxis(axis);
    const QFontMetricsF metrics(a->labelsFont());
    double widest = 0;
    for (const Graduation& g : graduations)
        if (g.labelled) widest = std::max(widest, metrics.horizontalAdvance(qs(g.text)));
    const double needed = axis == ChartAxis::X ? widest + kLabelRoomAcross : metrics.height() + kLabelRoomUp;
    const double length = plotLength(axis);
    const double span = s.maximum - s.minimum;
    auto keptAt = [&](double every, bool byValue) {
        std::vector<size_t> kept;
        size_t index = 0;
        for (size_t i = 0; i < graduations.size(); ++i) {
            if (!graduations[i].labelled) continue;
            const double k = graduations[i].value / (every * labelStep);
            const bool keep =
                byValue ? std::abs(k - std::round(k)) < 1e-6 : index % static_cast<size_t>(every) == 0;
            if (keep) kept.push_back(i);
            ++index;
        }
        return kept;
    };
    auto fits = [&](const std::vector<size_t>& kept, double every) {
        if (kept.empty() || !(span > 0)) return true;
        const double share = length / static_cast<double>(kept.size() + 1);
        const double spacing = length * every * labelStep / span;
        return needed <= share && needed <= spacing;
    };
    std::vector<size_t> kept = keptAt(1, false);
    double keptEvery = 1;
    for (double every : {2.0, 5.0, 10.0, 20.0, 50.0, 100.0, 200.0, 500.0}) {
        if (fits(kept, keptEvery)) break;
        std::vector<size_t> fewer = keptAt(every, true);
        if (fewer.size() < 2) fewer = keptAt(every, false);
        if (fewer.size() < 2) break;
        kept = std::move(fewer);
        keptEvery = every;
    }

    for (const QString& label : a->categoriesLabels())
        a->remove(label);
    a->setStartValue(s.minimum);
    a->setRange(s.minimum, s.maximum);
    s.labels.clear();
    s.marks.clear();
    // Qt keys categories by their label: repeated labels are told apart by trailing zero-width spaces.
    std::set<QString> used;
    size_t next = 0;
    for (size_t i = 0; i < graduations.size(); ++i) {
        if (next < kept.size() && kept[next] == i) {
            ++next;
            QString text = qs(graduations[i].text);
            while (used.count(text))
                text += QChar(0x200B);
            used.insert(text);
            s.labels.push_back(graduations[i].text);
            a->append(text, graduations[i].value);
        } else {
            s.marks.push_back(graduations[i].value);
        }
    }
    plotUsed_ = chart()->plotArea().size();
    marks_->refresh();
}

void Chart::paintMarks(QPainter* painter) const {
    const QRectF plot = chart()->plotArea();
    for (ChartAxis axis : {ChartAxis::X, ChartAxis::Y}) {
        const AxisState& s = state(axis);
        const double span = s.maximum - s.minimum;
        if (!(span > 0)) continue;
        // Marks closer than a few pixels would blur into a bar: a small chart goes without them.
        const double pixels = (axis == ChartAxis::X ? plot.width() : plot.height()) / span;
        bool crowded = false;
        for (size_t i = 1; i < s.marks.size() && !crowded; ++i)
            crowded = (s.marks[i] - s.marks[i - 1]) * pixels < kFewestPixelsBetweenMarks;
        if (crowded) continue;
        painter->setPen(QPen(toQColor(s.color), 1));
        for (double v : s.marks) {
            const double f = (v - s.minimum) / span;
            if (axis == ChartAxis::X) {
                const double x = plot.left() + f * plot.width();
                painter->drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + kMarkLength));
            } else {
                const double y = plot.bottom() - f * plot.height();
                painter->drawLine(QPointF(plot.left() - kMarkLength, y), QPointF(plot.left(), y));
            }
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

    if (!bars_.empty() && !x_.logarithmic && !y_.logarithmic) {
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
        // A point that has no place on an axis (not a number, or not above 0 on a logarithmic
        // axis) is left out: the line goes from the point before it to the point after it.
        for (int r = 0; r < rows_; ++r) {
            const std::optional<double> x = onAxis(ChartAxis::X, cell(r, col));
            const std::optional<double> y = onAxis(ChartAxis::Y, cell(r, col + 1));
            if (x && y) curve->append(*x, *y);
        }
        curve->setName(qs(columnLabels_[col + 1]));
        const size_t index = static_cast<size_t>(col / 2);
        if (index < curveColors_.size() && curveColors_[index] >= 0)
            curve->setColor(toQColor(curveColors_[index]));
        attach(curve);
    }

    for (const ChartOverlay& o : overlays_) {
        const auto x1 = onAxis(ChartAxis::X, o.x1), y1 = onAxis(ChartAxis::Y, o.y1);
        const auto x2 = onAxis(ChartAxis::X, o.x2), y2 = onAxis(ChartAxis::Y, o.y2);
        auto* line = new QLineSeries;
        if (x1 && y1 && x2 && y2) {
            line->append(*x1, *y1);
            line->append(*x2, *y2);
        }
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
    const QPointF v = chart()->mapToValue(pixel, anchor_);
    return {fromAxis(ChartAxis::X, v.x()), fromAxis(ChartAxis::Y, v.y())};
}

QPointF Chart::toPixel(QPointF data) const {
    settleLayout();
    // A value with no place on a logarithmic axis maps to the axis's low end.
    const double x = onAxis(ChartAxis::X, data.x()).value_or(x_.minimum);
    const double y = onAxis(ChartAxis::Y, data.y()).value_or(y_.minimum);
    return chart()->mapToPosition({x, y}, anchor_);
}

void Chart::settleLayout() const {
    auto* self = const_cast<Chart*>(this);
    // A chart never shown gets no resize event; its plot area must follow the widget's size anyway,
    // or pictures and the data-unit mapping would use a stale layout.
    if (chart()->size() != QSizeF(size())) {
        chart()->resize(size());
        self->setSceneRect(chart()->geometry());
    }
    // The chart lays itself out on posted layout requests; deliver them now.
    const auto layOut = [this] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (QGraphicsLayout* layout = chart()->layout()) layout->activate();
    };
    layOut();
    settle();
    layOut();
    // The labels were chosen for the plot size before this layout; choose again for the new one.
    const QSizeF plot = chart()->plotArea().size();
    if (std::abs(plot.width() - plotUsed_.width()) > 1 || std::abs(plot.height() - plotUsed_.height()) > 1) {
        self->applyAxis(ChartAxis::X);
        self->applyAxis(ChartAxis::Y);
        layOut();
    }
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

std::string Chart::gridText() const {
    std::string text;
    if (std::any_of(columnLabels_.begin(), columnLabels_.end(),
                    [](const std::string& l) { return !l.empty(); })) {
        for (int c = 0; c < columns_; ++c) {
            if (c > 0) text += '\t';
            text += columnLabels_[static_cast<size_t>(c)];
        }
        text += "\r\n";
    }
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns_; ++c) {
            if (c > 0) text += '\t';
            text += CStr(cell(r, c));
        }
        text += "\r\n";
    }
    return text;
}

void Chart::copyToClipboard() {
    // The picture as the chart shows now; a chart not yet laid out is pictured at a usual size.
    const QSize shown = size().width() > 1 && size().height() > 1 ? size() : QSize(640, 480);
    auto* mime = new QMimeData;
    mime->setImageData(renderImage(shown));
    mime->setText(QString::fromStdString(gridText()));
    QGuiApplication::clipboard()->setMimeData(mime);
}

void Chart::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    // Another size leaves room for another number of labels.
    changed();
}

void Chart::mouseMoveEvent(QMouseEvent* event) {
    const QPointF value = toData(event->position());
    emit pointerMoved(value.x(), value.y());
    QChartView::mouseMoveEvent(event);
}

} // namespace ui
