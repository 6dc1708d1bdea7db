#pragma once
// Spin buttons: a pair of small arrow buttons, stacked (vertical, the default) or side by side
// (horizontal: the left arrow is "down"). The arrows repeat while held; their objectNames are
// "up" and "down". A click on the arrows, or on the box that shows the value, gives the spin
// button the focus, so that the keys pressed next go to it and not to the control that had the
// focus before: its arrow keys (up and down, or right and left side by side) step it as its
// arrows do, and it leaves every other key to its window.

#include <QWidget>

class QBoxLayout;
class QToolButton;

namespace ui {

class SpinArrows : public QWidget {
    Q_OBJECT
  public:
    explicit SpinArrows(QWidget* parent = nullptr);

    Qt::Orientation orientation() const { return orientation_; }
    void setOrientation(Qt::Orientation o);
    // A click on `box`, which shows this spin button's value (a label, or a box the user cannot
    // type in), gives the spin button the focus; while the spin button is hidden or disabled, it
    // takes the focus from whatever held it, so that the keys go nowhere.
    void setValueBox(QWidget* box);

  protected:
    virtual void upClicked() = 0;
    virtual void downClicked() = 0;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

  private:
    Qt::Orientation orientation_ = Qt::Vertical;
    QBoxLayout* layout_;
    QToolButton* up_;
    QToolButton* down_;
};

// A spin button holding an integer Value within Min..Max. "Up" moves the value by SmallChange
// towards Max and "down" towards Min, so a range with Min above Max runs the other way. Change is
// signalled whenever the value changes, also when the program sets it; a step that the range
// stops changes nothing and signals nothing.
class SpinButton : public SpinArrows {
    Q_OBJECT
  public:
    explicit SpinButton(QWidget* parent = nullptr);

    int Min() const { return min_; }
    int Max() const { return max_; }
    int SmallChange() const { return smallChange_; }
    int Value() const { return value_; }
    // Changing a bound brings the value back into the range.
    void setMin(int v);
    void setMax(int v);
    void setSmallChange(int v) { smallChange_ = v; }
    // Clamped to the range.
    void setValue(int v);

  signals:
    void Change();

  protected:
    void upClicked() override;
    void downClicked() override;

  private:
    long long stepTowardsMax() const;
    void setClamped(long long v);

    int min_ = 0;
    int max_ = 100;
    int smallChange_ = 1;
    int value_ = 0;
};

// Arrows without a value: each click is reported as SpinUp or SpinDown and the owner decides.
class SpinEvents : public SpinArrows {
    Q_OBJECT
  public:
    using SpinArrows::SpinArrows;

  signals:
    void SpinUp();
    void SpinDown();

  protected:
    void upClicked() override { emit SpinUp(); }
    void downClicked() override { emit SpinDown(); }
};

} // namespace ui
