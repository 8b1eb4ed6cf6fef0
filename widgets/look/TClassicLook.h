#pragma once

// The classic, unthemed look of the form, set in code so that whatever theme
// the desktop has changes nothing: the "Windows" style, the colours of the
// classic system palette, and the Windows faces, or where the system lacks
// one, an installed face of the same pixel size and style, narrowed where it
// is wider.

#include <QColor>
#include <QFont>

class QWidget;

class TClassicLook
{
public:
    static constexpr QRgb clBlue = 0xFF0000FF;
    static constexpr QRgb clNavy = 0xFF000080;
    static constexpr QRgb clRed = 0xFFFF0000;
    static constexpr QRgb clGradientActiveCaption = 0xFFB9D1EA; // 185, 209, 234
    static constexpr QRgb clWindow = 0xFFFFFFFF;
    static constexpr QRgb clBtnFace = 0xFFF0F0F0; // 240, 240, 240
    static constexpr QRgb clHighlight = 0xFF0078D7;
    static constexpr QRgb clFixedCell = 0xFFFFFF80; // $0080FFFF: 255, 255, 128

    enum TStyle { Regular = 0, Bold = 1, Italic = 2, BoldItalic = Bold | Italic };

    // Gives the application the "Windows" style before the application
    // object exists, so that the platform's default style is never created
    // only to be replaced by Apply().
    static void ChooseStyleEarly();

    // Sets the application's style, palette and font; safe to call again.
    static void Apply();

    // The Windows face, or the installed face that stands in for it, at the
    // given character height in pixels. Every property is set, so that
    // nothing of a parent's font leaks into it.
    static QFont Font(const char *windowsFace, int pixelSize, TStyle style);

    // The font of menus and message boxes.
    static QFont SystemFont();

    // Gives the widget a font and the colour its texts are drawn in; children
    // without a font of their own take both.
    static void SetFont(QWidget *widget, const QFont &font, QRgb colour);

    // Colours the widget's background and the roles its children take.
    static void SetBackground(QWidget *widget, QRgb colour);

    // Resets a widget that lies inside the form but belongs to the system
    // (the menu bar) to the system font and palette.
    static void SetSystemLook(QWidget *widget);
};
