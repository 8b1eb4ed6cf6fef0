// Another program's window to drag text from, for the in-flight tests: a
// press on it starts a drag of the text given as its argument, offered for
// copy and move. It never takes the keyboard, so keys still reach the window
// under test while the drag is held. On standard output it reports each
// action the window under the pointer accepts ("over copy", "over ignore")
// and, when the button is let go, what the drop did ("dropped copy",
// "dropped ignore"). It runs until it is ended.

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QWidget>

#include <cstdio>

namespace {

const char *ActionName(Qt::DropAction action)
{
    switch (action) {
    case Qt::CopyAction:
        return "copy";
    case Qt::MoveAction:
        return "move";
    case Qt::LinkAction:
        return "link";
    default:
        return "ignore";
    }
}

class TDragSource : public QWidget
{
public:
    explicit TDragSource(QString text)
        : text_(std::move(text))
    {
        setWindowTitle(QStringLiteral("drag source"));
        setWindowFlag(Qt::WindowDoesNotAcceptFocus);
        setFixedSize(120, 80);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        auto *drag = new QDrag(this);
        auto *data = new QMimeData;
        data->setText(text_);
        drag->setMimeData(data);
        connect(drag, &QDrag::actionChanged, this, [](Qt::DropAction action) {
            std::printf("over %s\n", ActionName(action));
            std::fflush(stdout);
        });
        const Qt::DropAction done = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
        // The target asks for the text only once it has the drop, so the
        // source stays until it is ended.
        std::printf("dropped %s\n", ActionName(done));
        std::fflush(stdout);
    }

private:
    QString text_;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    TDragSource source(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("777"));
    source.show();
    std::printf("shown\n");
    std::fflush(stdout);
    return QApplication::exec();
}
