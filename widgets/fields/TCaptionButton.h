#pragma once

#include <QPushButton>

// A push button that shows its caption alone, centred, optionally broken
// into lines at blanks; a pointing hand over it; Space and Enter press it
// while it has the focus. Painted into a back buffer by Qt, so it does not
// flicker.
class TCaptionButton : public QPushButton
{
    Q_OBJECT

public:
    explicit TCaptionButton(const QString &caption, QWidget *parent = nullptr);

    void SetWordWrap(bool wrap);
    bool WordWrap() const { return wordWrap_; }

signals:
    // A click while the button takes input (TLockablePage::TakesInput),
    // asked when the click happens: a press that began before the page
    // locked fires nothing when it is let go. What the form binds to.
    void Fired();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool wordWrap_ = false;
};
