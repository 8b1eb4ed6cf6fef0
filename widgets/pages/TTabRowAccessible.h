#pragma once

#include <QAccessibleWidget>
#include <QHash>

class QTabBar;

// The page control's tab row as assistive tools see it: a list of page tabs
// and its two scroll buttons. The tab of the page in view is selected, and
// focused only while the row itself holds the keyboard focus; neither the
// row nor the page control whose focus it holds reports a focus of its own,
// so a screen reader meets one focused object, the one the keys go to.
class TTabRowAccessible : public QAccessibleWidget
{
public:
    explicit TTabRowAccessible(QWidget *row);
    ~TTabRowAccessible() override;

    // For the tab row of a TCyclingPageControl, and for the page control.
    static QAccessibleInterface *Create(const QString &className, QObject *object);

    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    QAccessibleInterface *focusChild() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

private:
    class TTab;

    QTabBar *Row() const;
    QList<QWidget *> ScrollButtons() const;

    mutable QHash<int, QAccessible::Id> tabs_;
};
