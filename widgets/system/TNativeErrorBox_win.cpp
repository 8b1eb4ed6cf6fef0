#include "TNativeErrorBox.h"

#include <QGuiApplication>
#include <QWidget>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

bool TNativeErrorBox::Show(QWidget *owner, const QString &caption, const QString &text,
    const std::function<void()> &closed)
{
    // Only windows of the system's own platform have a handle the box can be
    // modal for; under the offscreen platform the toolkit's box stands in.
    if (QGuiApplication::platformName() != QLatin1String("windows"))
        return false;
    HWND ownerWindow = nullptr;
    if (owner && owner->window()->isVisible())
        ownerWindow = reinterpret_cast<HWND>(owner->window()->winId());
    // Without an owner the box is modal for every window of the program.
    const UINT modality = ownerWindow ? MB_APPLMODAL : MB_TASKMODAL;
    MessageBoxW(ownerWindow, reinterpret_cast<const wchar_t *>(text.utf16()),
        reinterpret_cast<const wchar_t *>(caption.utf16()), MB_OK | MB_ICONERROR | modality);
    closed();
    return true;
}
