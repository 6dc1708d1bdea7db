#pragma once
// The program's XY chart. Data come as a grid of Doubles (rows x columns), filled cell by cell or
// replaced whole; each pair of columns (0, 1), (2, 3), ... is one curve, x then y, labelled in the
// legend by its y column's label. Besides curves the chart draws histogram bars between class edges
// and overlay lines, both in data units. Tick labels go through the program's own Format, so they
// read the same as everywhere else whatever the locale. Labels stand at the labelled graduations
// only, as many as their text leaves room for; the other graduations are short unlabelled marks.

#include <QImage>
#include <QPointF>
#include <QtCharts/QChartView>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QAbstractSeries;
class QCategoryAxis;
class QLineSeries;

namespace ui {

class GraduationMarks;

enum class ChartAxis { X, Y };

// One histogram bar: from `left` to `right` along x, from 0 up to `height`.
struct ChartBar {
    double left = 0;
    double right = 0;
    double height = 0;
};

// A line laid over the chart, in data units; it never widens an automatic axis.
struct ChartOverlay {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    long color = 0; // packed red + 256 × green + 65536 × blue
    bool visible = true;
};

// Graduation of one axis as the shell's axis rounding gives it: minor step, minor steps between
// labelled ticks, and offset of the first labelled tick from the axis minimum.
struct ChartTicks {
    double minorStep = 0;
    double factor = 1;
    double first = 0;
};

class Chart : public QChartView {
    Q_OBJECT
  public:
    explicit Chart(QWidget* parent = nullptr);
    ~Chart() override;

    // The data grid. Resizing keeps the values that still fit and zeroes the new cells.
    void setGridSize(int rows, int columns);
    int rowCount() const { return rows_; }
    int columnCount() const { return columns_; }
    // False (nothing changed) for a cell outside the grid.
    bool setCell(int row, int column, double value);
    // The text is read as the program reads numbers (leading number, "." decimal point, 0 when none).
    bool setCellText(int row, int column, std::string_view text);
    double cell(int row, int column) const;
    // Replaces the grid at once: one inner vector per row; short rows are padded with zeros.
    void setData(const std::vector<std::vector<double>>& rows);
    void setColumnLabel(int column, std::string label);
    void setCurveColor(int curve, long color);

    void setTitle(std::string title);
    void setTitleFont(int points, bool bold);
    void setTitleColor(long color);
    // The legend stands at the bottom of the chart.
    void setLegendVisible(bool visible);
    void setLegendFont(int points);

    void setAxisTitle(ChartAxis axis, std::string title);
    void setAxisTitleFont(ChartAxis axis, int points, bool bold);
    void setAxisTitleColor(ChartAxis axis, long color);
    void setAxisLabelFont(ChartAxis axis, int points);
    // Display pattern of the tick labels; a graduation a millionth of a label step from zero shows as 0.
    // An empty pattern (the default) chooses one from the graduation: as many decimals as the step needs,
    // or "0.0##E+00" for very small or very large numbers.
    void setAxisFormat(ChartAxis axis, std::string pattern);
    // A base-10 logarithmic scale graduated in decades. Points with a value not above 0 on such an
    // axis have no place on it and are left out of the curves (the line joins their neighbours);
    // bars are drawn on linear axes only. A fixed range needs a positive minimum, or the axis fits
    // the data.
    void setAxisLogarithmic(ChartAxis axis, bool logarithmic);
    bool axisLogarithmic(ChartAxis axis) const { return state(axis).logarithmic; }
    // Colour of the axis line, its ticks and their labels.
    void setAxisColor(ChartAxis axis, long color);
    // A fixed range and graduation; a range with maximum not above minimum is refused (false).
    bool setAxisRange(ChartAxis axis, double minimum, double maximum, ChartTicks ticks = {});
    // Back to a range that fits the curves and bars, rounded to whole graduations.
    void setAxisAutomatic(ChartAxis axis);
    double axisMinimum(ChartAxis axis) const;
    double axisMaximum(ChartAxis axis) const;
    // The labels of the labelled ticks, lowest first, as drawn.
    std::vector<std::string> axisLabels(ChartAxis axis) const;

    // Copies the chart to the clipboard: its picture, and its data grid as text (a first line of the
    // column labels when any is set, then one line per row, values separated by tabs, CRLF line ends).
    void copyToClipboard();
    // The data grid as copyToClipboard writes it.
    std::string gridText() const;

    // Bars filled with `fill` and outlined with `outline`; bars of height 0 draw nothing.
    void setBars(std::vector<ChartBar> bars, long fill, long outline);

    // Returns the overlay's index for later moves.
    int addOverlay(const ChartOverlay& overlay);
    bool setOverlay(int index, const ChartOverlay& overlay);
    void clearOverlays();

    // Conversion between widget pixels and data units, with the chart's current layout.
    QPointF toData(QPointF pixel) const;
    QPointF toPixel(QPointF data) const;

    // The chart as it shows at the given size in pixels.
    QImage renderImage(QSize size);

  signals:
    // The pointer moved over the chart, at (x, y) in data units.
    void pointerMoved(double x, double y);

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    friend class GraduationMarks;

    struct AxisState {
        bool automatic = true;
        bool logarithmic = false;
        // The range asked for by setAxisRange, in data units.
        double fixedMinimum = 0;
        double fixedMaximum = 1;
        ChartTicks fixedTicks;
        // The range as drawn, in axis units: the value itself, or its base-10 logarithm.
        double minimum = 0;
        double maximum = 1;
        ChartTicks ticks;
        std::string format;
        long color = 0;
        std::vector<std::string> labels;
        std::vector<double> marks; // unlabelled graduations, in axis units
    };

    void changed();
    void settle() const;
    void redraw();
    void settleLayout() const;
    void applyAxis(ChartAxis axis);
    AxisState& state(ChartAxis axis) { return axis == ChartAxis::X ? x_ : y_; }
    const AxisState& state(ChartAxis axis) const { return axis == ChartAxis::X ? x_ : y_; }
    QCategoryAxis* qtAxis(ChartAxis axis) const { return axis == ChartAxis::X ? xAxis_ : yAxis_; }
    bool dataExtent(ChartAxis axis, double& low, double& high) const;
    // A value in axis units; nothing when it has no place on the axis.
    std::optional<double> onAxis(ChartAxis axis, double value) const;
    double fromAxis(ChartAxis axis, double value) const;
    // The length in pixels of the plot along the axis, as last laid out (estimated before that).
    double plotLength(ChartAxis axis) const;
    void paintMarks(QPainter* painter) const;
    void attach(QAbstractSeries* series);

    int rows_ = 0;
    int columns_ = 0;
    std::vector<double> cells_; // row-major
    std::vector<std::string> columnLabels_;
    std::vector<long> curveColors_;
    std::vector<ChartBar> bars_;
    long barFill_ = 0xFFFFFF;
    long barOutline_ = 0;
    std::vector<ChartOverlay> overlays_;
    AxisState x_;
    AxisState y_;
    QCategoryAxis* xAxis_ = nullptr;
    QCategoryAxis* yAxis_ = nullptr;
    // Always attached, never shown: the data-unit mapping needs a series on both axes.
    QLineSeries* anchor_ = nullptr;
    GraduationMarks* marks_ = nullptr;
    // The plot size the labels were thinned for.
    QSizeF plotUsed_;
    mutable bool dirty_ = false;
};

} // namespace ui
