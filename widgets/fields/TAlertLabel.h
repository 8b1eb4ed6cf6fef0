#pragma once

#include <QLabel>

// A label whose message must be heard when it comes into view: assistive
// tools read it as an alert, which a screen reader speaks as soon as it
// shows, where a plain label is found only by walking the window.
class TAlertLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TAlertLabel(const QString &text, QWidget *parent = nullptr);

    // Shows or hides the label; one that was hidden and now shows is also
    // sent as an alert. Nothing is sent while no screen reader listens.
    void SetShown(bool shown);
};
