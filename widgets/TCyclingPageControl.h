#pragma once

#include <QTabWidget>

// The page control: Ctrl+Tab and Ctrl+Shift+Tab step through every page in
// turn, locked or not. When the focus was on the page being left, it goes to
// the first control of the new page, or to the tab row when that page is
// locked or has nothing to focus. A click on a tab puts the focus on the tab
// row, never into a page.
class TCyclingPageControl : public QTabWidget
{
    Q_OBJECT

public:
    explicit TCyclingPageControl(QWidget *parent = nullptr);

    QTabBar *TabRow() const { return tabBar(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void StepPage(bool forward);
};
