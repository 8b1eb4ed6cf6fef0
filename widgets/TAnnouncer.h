#pragma once

class QWidget;

// Makes a message that comes into view heard: a label merely shown is only
// found by a screen reader that walks the window, while an alert is spoken
// at once.
class TAnnouncer
{
public:
    // Shows or hides the label; a label that was hidden and is now shown is
    // announced. Nothing is sent while no screen reader listens.
    static void SetLabelVisible(QWidget *label, bool visible);
    // Announces the label's text now, if it is visible.
    static void Announce(QWidget *label);
};
