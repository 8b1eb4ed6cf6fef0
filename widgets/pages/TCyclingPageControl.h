#pragma once

#include <QTabWidget>

// The page control: Ctrl+Tab and Ctrl+Shift+Tab step through every page in
// turn, locked or not. When the focus was on the page being left, it goes to
// the first control of the new page, or to the tab row when that page is
// locked or has nothing to focus. A click on a tab puts the focus on the tab
// row, never into a page.
//
// Whatever else turns the page while a control of it has the focus (the
// wheel over the tab row, an assistive tool pressing a tab), the focus
// follows to the control that last had it on the new page, or its first,
// but never to one that takes no input: then it goes to the form.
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
    void LeavingPage();
    void PageShown();

    // Set between the tab row's change and the new page shown, when the
    // focus was on the page left.
    bool focusFollows_ = false;
};
