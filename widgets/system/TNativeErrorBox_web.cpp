#include "TNativeErrorBox.h"

#include <QMessageBox>
#include <QObject>

// A page has no message box that draws inside the program's canvas, so the
// toolkit's box is the error box here too. It is opened rather than run in
// a loop of its own: the page's only thread belongs to the browser, and a
// nested loop would need the whole program rebuilt to unwind and rewind
// its stack around every wait.
bool TNativeErrorBox::Show(QWidget *owner, const QString &caption, const QString &text,
    const std::function<void()> &closed)
{
    auto *box = new QMessageBox(QMessageBox::Critical, caption, text, QMessageBox::Ok, owner);
    box->setObjectName(QStringLiteral("error_box"));
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QMessageBox::finished, box, [closed] { closed(); });
    box->open();
    return true;
}
