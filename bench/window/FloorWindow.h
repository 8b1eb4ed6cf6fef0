#pragma once

#include <QMainWindow>

// The least a window of this program's shape can cost: the same frame, menu and
// three-page tab row in the same style, font and colours, with empty pages.
// Start-up time and memory of the real program are judged against it.
class TFloorWindow : public QMainWindow
{
public:
    explicit TFloorWindow(QWidget *parent = nullptr);

private:
    void BuildMenu();
    void BuildPages();
};
