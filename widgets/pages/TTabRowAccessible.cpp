/*
 * Describes the page control's tab row to assistive technology as a list of tabs that can be read
 * and pressed. The factory gives the page control and its row their own interfaces; the row then
 * creates a tab's interface on first request, registers it with Qt and keeps its id by index until
 * the row's interface goes. Focus is reported by the current tab: the control and the row both
 * clear their own flag, and focusChild() leads to that tab.
 */
#include "TTabRowAccessible.h"

#include "TCyclingPageControl.h"

#include <QAccessibleActionInterface>
#include <QPointer>
#include <QTabBar>
#include <QToolButton>

namespace {

QString WithoutMnemonic(QString text)
{
    // Removing a mark shifts the next character into its place, and the loop then steps over it,
    // so a doubled mark leaves one: "A&&B" becomes "A&B", while "&File" becomes "File".
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == u'&')
            text.remove(i, 1);
    return text;
}

// The page control stands in the focus chain through its tab row: it says
// it has the focus whenever the row has it. The row's own interface speaks
// for that focus.
class TPageControlAccessible : public QAccessibleWidget
{
public:
    explicit TPageControlAccessible(QWidget *widget)
        : QAccessibleWidget(widget)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.focused = false;
        return state;
    }
};

} // namespace

class TTabRowAccessible::TTab : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    TTab(QTabBar *row, int index)
        : row_(row)
        , index_(index)
    {
    }

    // A tab stands for a position, not for a particular page. Cached tabs outlive removals: when
    // the row goes from 4 tabs to 3, index 3 turns invalid and its text and rectangle are empty.
    bool isValid() const override { return row_ && index_ < row_->count(); }
    QObject *object() const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(row_.data());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    void setText(QAccessible::Text, const QString &) override { }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid() || t != QAccessible::Name)
            return {};
        const QString name = row_->accessibleTabName(index_);
        return name.isEmpty() ? WithoutMnemonic(row_->tabText(index_)) : name;
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect tab = row_->tabRect(index_);
        return QRect(row_->mapToGlobal(tab.topLeft()), tab.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        const bool current = index_ == row_->currentIndex();
        state.invisible = !row_->isVisible();
        state.disabled = !row_->isEnabled() || !row_->isTabEnabled(index_);
        state.focusable = true;
        state.selectable = true;
        state.selected = current;
        state.focused = current && row_->hasFocus();
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface
            ? static_cast<QAccessibleActionInterface *>(this)
            : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    void doAction(const QString &actionName) override
    {
        // When the index changes, the row's currentChanged signal reaches
        // TCyclingPageControl::LeavingPage(), which takes the focus off the old page before it is
        // turned.
        if (isValid() && actionName == pressAction())
            row_->setCurrentIndex(index_);
    }

    int Index() const { return index_; }

private:
    QPointer<QTabBar> row_;
    int index_;
};

TTabRowAccessible::TTabRowAccessible(QWidget *row)
    : QAccessibleWidget(row, QAccessible::PageTabList)
{
}

TTabRowAccessible::~TTabRowAccessible()
{
    // Registered interfaces belong to Qt's cache, so they are released by id; a plain delete would
    // leave the cache pointing at them.
    for (QAccessible::Id id : std::as_const(tabs_))
        QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface *TTabRowAccessible::Create(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (className == QLatin1String("TCyclingPageControl"))
        return new TPageControlAccessible(widget);
    // Only a tab row whose parent is this page control is taken; returning nullptr for the rest
    // lets Qt try its other factories.
    if (className == QLatin1String("QTabBar")
        && qobject_cast<TCyclingPageControl *>(widget->parentWidget()))
        return new TTabRowAccessible(widget);
    return nullptr;
}

QTabBar *TTabRowAccessible::Row() const
{
    return static_cast<QTabBar *>(widget());
}

QList<QWidget *> TTabRowAccessible::ScrollButtons() const
{
    QList<QWidget *> buttons;
    // Nothing filters by visibility, so hidden buttons count as children too.
    for (QToolButton *button : Row()->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly))
        buttons << button;
    return buttons;
}

QAccessible::State TTabRowAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.focused = false;
    return state;
}

QString TTabRowAccessible::text(QAccessible::Text t) const
{
    // Named after the page in view, as Qt's own tab row is.
    if (t == QAccessible::Name && Row()->currentIndex() >= 0)
        return TTab(Row(), Row()->currentIndex()).text(t);
    return QAccessibleWidget::text(t);
}

QAccessibleInterface *TTabRowAccessible::focusChild() const
{
    if (!Row()->hasFocus())
        return nullptr;
    return Row()->currentIndex() >= 0 ? child(Row()->currentIndex()) : nullptr;
}

int TTabRowAccessible::childCount() const
{
    return Row()->count() + static_cast<int>(ScrollButtons().size());
}

QAccessibleInterface *TTabRowAccessible::child(int index) const
{
    if (index < 0)
        return nullptr;
    // Tabs come first, then scroll buttons: with 3 tabs, index 3 is the first button. Past the
    // last button, value() yields a null widget.
    if (index >= Row()->count())
        return QAccessible::queryAccessibleInterface(ScrollButtons().value(index - Row()->count()));
    // Zero means the index has not been asked for yet; reusing a stored id gives clients the same
    // object each time.
    if (QAccessible::Id id = tabs_.value(index))
        return QAccessible::accessibleInterface(id);
    auto *tab = new TTab(Row(), index);
    QAccessible::registerAccessibleInterface(tab);
    tabs_.insert(index, QAccessible::uniqueId(tab));
    return tab;
}

int TTabRowAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    // Role and parent are checked before the cast, which itself verifies nothing.
    if (child->role() == QAccessible::PageTab && child->parent() == this)
        return static_cast<const TTab *>(child)->Index();
    const int button
        = static_cast<int>(ScrollButtons().indexOf(qobject_cast<QWidget *>(child->object())));
    // Mirrors the order of child(): with 3 tabs, the second button is 3 + 1 = 4.
    return button < 0 ? -1 : Row()->count() + button;
}
