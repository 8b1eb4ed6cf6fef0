#pragma once

#include <QLabel>

// A label whose word wrap breaks lines at blanks alone, as the classic
// labels do; Qt's own would also break after a hyphen.
class TWrappedLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override;
};
