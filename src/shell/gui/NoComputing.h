#pragma once
// The "NO COMPUTING THIS CASE" notice, shown modal to refuse a computation; the first mouse press
// on it closes it and gives control back.

#include "ui/gui/Form.h"

class QLabel;

class NoComputing : public ui::Form<NoComputing> {
    Q_OBJECT
  public:
    NoComputing();

    QLabel* Label1;

    void Form_MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, double X, double Y);
    void Label1_MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, double X, double Y);

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
};
