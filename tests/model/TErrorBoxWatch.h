#pragma once

// Watches the whole application for message boxes. Every box that is shown
// is counted, its text kept, and closed at once, so that a test meets an
// error box as a failure instead of hanging in its modal loop.

#include <QObject>
#include <QStringList>

class TErrorBoxWatch : public QObject
{
    Q_OBJECT

public:
    TErrorBoxWatch();
    ~TErrorBoxWatch() override;

    const QStringList &Seen() const { return seen_; }
    void Forget() { seen_.clear(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QStringList seen_;
};
