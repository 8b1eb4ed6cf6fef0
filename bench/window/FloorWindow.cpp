/*
 * Puts together a fixed-size main window from a menu bar and three empty tab pages; the only
 * behaviour wired up is a menu item that closes it. The constructor sets palette and font first,
 * then builds the menu, then the pages. The pages sit in a client widget of fixed size, and the
 * layout fits the window around that.
 */
#include "FloorWindow.h"

#include <QLayout>
#include <QMenuBar>
#include <QTabWidget>

namespace {

constexpr int clientWidth = 742;
constexpr int clientHeight = 491;

QFont Font(int pixelSize, bool boldItalic)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(boldItalic);
    font.setItalic(boldItalic);
    return font;
}

QPalette FormPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(185, 209, 234));
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Button, QColor(240, 240, 240));
    palette.setColor(QPalette::WindowText, Qt::blue);
    return palette;
}

} // namespace

TFloorWindow::TFloorWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Мерволан"));
    setWindowFlags(Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setPalette(FormPalette());
    // The menu keeps the system's font; the tab row has the form's.
    setFont(Font(12, false));
    BuildMenu();
    BuildPages();
}

void TFloorWindow::BuildMenu()
{
    QMenuBar *bar = menuBar();
    // Keeps the bar inside the window even where the desktop has a global menu.
    bar->setNativeMenuBar(false);
    QMenu *file = bar->addMenu(QStringLiteral("Файл"));
    connect(file->addAction(QStringLiteral("ВЫХОД")), &QAction::triggered, this, &QWidget::close);
    bar->addMenu(QStringLiteral("Правка"))->addAction(QStringLiteral("Все с начала"));
}

void TFloorWindow::BuildPages()
{
    auto *client = new QWidget(this);
    client->setFont(Font(19, true));
    client->setFixedSize(clientWidth, clientHeight);
    // The real tab control is larger than the client area and clipped by it.
    auto *pages = new QTabWidget(client);
    // Against a client of 742 by 491, 35 pixels at the right and 190 at the bottom are cut off.
    pages->setGeometry(0, 0, 777, 681);
    pages->addTab(new QWidget, QStringLiteral("Рабочие дни"));
    pages->addTab(new QWidget, QStringLiteral("Зарплата"));
    pages->addTab(new QWidget, QStringLiteral("Налоги"));
    setCentralWidget(client);
    // Ties the window to its size hint, so the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}
