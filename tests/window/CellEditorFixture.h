#pragma once

// What the days editor's tests share: a shown form whose days table has its
// editor open on cell (2, 1) with the focus, the keys and the typing a
// person sends it, and a few ways of looking at what it draws.

#include "TCellEditor.h"
#include "TDaysGrid.h"
#include "TWindowDriver.h"
#include "Tulvo.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QTest>
#include <QWindow>

#include <memory>

class TCellEditorFixture : public QObject
{
protected:
    // A new form, shown and active, without an editor yet.
    bool OpenForm()
    {
        form_ = std::make_unique<Tfrm_tulvo>();
        driver_ = std::make_unique<TWindowDriver>(*form_);
        grid_ = driver_->Find<TDaysGrid>("stg_dni");
        return driver_->ShowAndActivate();
    }

    // A new form with the editor made by a click on cell (2, 1).
    void OpenOnTheCell()
    {
        QVERIFY(OpenForm());
        driver_->ClickCell("stg_dni", 2, 1);
        QVERIFY(grid_->Editor());
        QVERIFY(grid_->Editor()->hasFocus());
    }

    void CloseForm()
    {
        driver_.reset();
        form_.reset();
    }

    TCellEditor *Editor() const { return grid_->Editor(); }

    QAccessibleTextInterface *TextInterface() const
    {
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(Editor());
        return node ? node->textInterface() : nullptr;
    }

    // "type <text>", or a key with optional "ctrl+", "alt+" and "shift+", in
    // that order, before its name.
    void Play(const QString &step)
    {
        if (step.startsWith(QLatin1String("type "))) {
            Type(step.mid(5));
            return;
        }
        Qt::KeyboardModifiers modifiers;
        QString name = step;
        if (name.startsWith(QLatin1String("ctrl+"))) {
            modifiers |= Qt::ControlModifier;
            name = name.mid(5);
        }
        if (name.startsWith(QLatin1String("alt+"))) {
            modifiers |= Qt::AltModifier;
            name = name.mid(4);
        }
        if (name.startsWith(QLatin1String("shift+"))) {
            modifiers |= Qt::ShiftModifier;
            name = name.mid(6);
        }
        static const QHash<QString, Qt::Key> keys{{"Left", Qt::Key_Left}, {"Right", Qt::Key_Right},
            {"Home", Qt::Key_Home}, {"End", Qt::Key_End}, {"Down", Qt::Key_Down},
            {"Backspace", Qt::Key_Backspace}, {"Delete", Qt::Key_Delete},
            {"Insert", Qt::Key_Insert}, {"Return", Qt::Key_Return}, {"Tab", Qt::Key_Tab},
            {"Backtab", Qt::Key_Backtab}, {"A", Qt::Key_A}, {"C", Qt::Key_C}, {"V", Qt::Key_V},
            {"X", Qt::Key_X}, {"Y", Qt::Key_Y}, {"Z", Qt::Key_Z}};
        QVERIFY2(keys.contains(name), qPrintable("unknown step " + step));
        driver_->Key(keys.value(name), modifiers);
    }

    // One key event for each character, a surrogate pair included, as a
    // keyboard sends it.
    void Type(const QString &text)
    {
        QWindow *window = form_->windowHandle();
        for (qsizetype i = 0; i < text.size(); ++i) {
            const qsizetype length = text.at(i).isHighSurrogate() ? 2 : 1;
            const QString typed = text.mid(i, length);
            i += length - 1;
            const auto key = static_cast<Qt::Key>(typed.toUpper().at(0).unicode());
            QTest::sendKeyEvent(QTest::Press, window, key, typed, Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, window, key, typed, Qt::NoModifier);
        }
        QCoreApplication::processEvents();
    }

    QImage Blank(QSize size) const
    {
        QImage blank(size, QImage::Format_RGB32);
        blank.fill(Editor()->palette().color(QPalette::Base));
        return blank;
    }

    static int Count(const QImage &image, const QColor &color)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y).rgb() == color.rgb();
        return count;
    }

    std::unique_ptr<Tfrm_tulvo> form_;
    std::unique_ptr<TWindowDriver> driver_;
    TDaysGrid *grid_ = nullptr;
};
