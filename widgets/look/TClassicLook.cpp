#include "TClassicLook.h"
#include "TSystemFaces.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <cstring>

namespace {

constexpr const char *kStyleName = "Windows";
constexpr QLatin1StringView kCondensed(" Condensed");

// Every role is set explicitly, so that neither the platform theme nor a
// parent widget fills one in.
QPalette SystemPalette()
{
    QPalette palette;
    const auto set = [&palette](QPalette::ColorRole role, QRgb rgb) {
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, role, QColor::fromRgb(rgb));
    };
    set(QPalette::Window, TClassicLook::clBtnFace);
    set(QPalette::WindowText, 0xFF000000);
    set(QPalette::Base, TClassicLook::clWindow);
    set(QPalette::AlternateBase, TClassicLook::clWindow);
    set(QPalette::Text, 0xFF000000);
    set(QPalette::Button, TClassicLook::clBtnFace);
    set(QPalette::ButtonText, 0xFF000000);
    set(QPalette::BrightText, 0xFFFFFFFF);
    set(QPalette::Light, 0xFFFFFFFF); // clBtnHighlight
    set(QPalette::Midlight, 0xFFE3E3E3); // cl3DLight
    set(QPalette::Mid, 0xFFA0A0A0);
    set(QPalette::Dark, 0xFFA0A0A0); // clBtnShadow
    set(QPalette::Shadow, 0xFF696969); // cl3DDkShadow
    set(QPalette::Highlight, TClassicLook::clHighlight);
    set(QPalette::HighlightedText, 0xFFFFFFFF);
    set(QPalette::ToolTipBase, 0xFFFFFFE1);
    set(QPalette::ToolTipText, 0xFF000000);
    set(QPalette::PlaceholderText, 0xFF6D6D6D);
    set(QPalette::Link, 0xFF0066CC);
    set(QPalette::LinkVisited, 0xFF800080);
    // Greyed texts: clGrayText on the classic face.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(109, 109, 109));
    return palette;
}

struct TFaceSubstitute
{
    const char *windowsFace;
    const char *installedFace;
    // Width in percent of the installed face's natural width, so that texts
    // take the room the layout measured for them: "Количество отработанных
    // дней за месяц:" is 439 pixels wide in the form's font, "Отдел №1" 73 in
    // the 15-pixel bold grid font. 0 keeps the natural width.
    int stretch;
};

constexpr TFaceSubstitute kSubstitutes[] = {
    {"Lucida Sans Unicode", "DejaVu Sans", 94},
    {"Trebuchet MS", "DejaVu Sans", 80},
    {"Verdana", "DejaVu Sans", 0},
    // Tahoma is Verdana's narrow sibling: the condensed cut matches it.
    {"Tahoma", "DejaVu Sans Condensed", 0},
};

TFaceSubstitute Substitute(const char *windowsFace)
{
    for (const TFaceSubstitute &substitute : kSubstitutes)
        if (std::strcmp(substitute.windowsFace, windowsFace) == 0)
            return substitute;
    return {windowsFace, "DejaVu Sans", 0};
}

void SetTextColour(QPalette &palette, QRgb colour)
{
    for (auto group : {QPalette::Active, QPalette::Inactive})
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(group, role, QColor::fromRgb(colour));
}

} // namespace

void TClassicLook::ChooseStyleEarly()
{
    QApplication::setStyle(QStyleFactory::create(QLatin1String(kStyleName)));
}

void TClassicLook::Apply()
{
    if (QApplication::style()->name().compare(QLatin1String(kStyleName), Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStyleFactory::create(QLatin1String(kStyleName)));
    QApplication::setPalette(SystemPalette());
    QApplication::setFont(SystemFont());
}

QFont TClassicLook::Font(const char *windowsFace, int pixelSize, TStyle style)
{
    const TFaceSubstitute substitute = Substitute(windowsFace);
    const bool own = TSystemFaces::Has(windowsFace);
    if (!own)
        TSystemFaces::Provide(substitute.installedFace);
    QString family = QString::fromLatin1(own ? windowsFace : substitute.installedFace);
    int stretch = own ? 0 : substitute.stretch;
    // A font database that names each file by its typographic family (a
    // page's) knows the condensed cut only as DejaVu Sans at its own width,
    // which picks the same cut: nothing is stretched.
    if (!own && family.endsWith(kCondensed) && !QFontDatabase::hasFamily(family)) {
        family.chop(kCondensed.size());
        stretch = QFont::SemiCondensed;
    }
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold((style & Bold) != 0);
    font.setItalic((style & Italic) != 0);
    font.setUnderline(false);
    font.setStrikeOut(false);
    font.setStretch(stretch);
    font.setHintingPreference(TSystemFaces::Hinting());
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

QFont TClassicLook::SystemFont()
{
    return Font("Segoe UI", 12, Regular);
}

void TClassicLook::SetFont(QWidget *widget, const QFont &font, QRgb colour)
{
    widget->setFont(font);
    QPalette palette = widget->palette();
    SetTextColour(palette, colour);
    widget->setPalette(palette);
}

void TClassicLook::SetBackground(QWidget *widget, QRgb colour)
{
    QPalette palette = widget->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Window, QColor::fromRgb(colour));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void TClassicLook::SetSystemLook(QWidget *widget)
{
    widget->setFont(SystemFont());
    widget->setPalette(SystemPalette());
}
