#pragma once

#include <QAccessibleWidget>

// The screen reader's view of a caption button: a button named by its
// caption that a client can press. While the button takes no input (it is
// disabled, or its page is locked) it is reported as disabled and not
// focusable, and pressing or focusing it through the client does nothing,
// as a click would not.
class TCaptionButtonAccessible : public QAccessibleWidget
{
public:
    explicit TCaptionButtonAccessible(QWidget *widget);

    static QAccessibleInterface *Create(const QString &className, QObject *object);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
};
