// The error box on Windows is the system's own message box: read from
// another thread while it is up, as any program could read it, then closed
// with its OK button. Runs on the "windows" platform (under Wine, on a
// display), which the box needs.

#include "TApplicationTitle.h"
#include "TErrorBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// One test shows the box from the main thread while a helper thread finds it by its caption,
// copies what it displays into a TSeenBox and presses OK. The caption is the application's name,
// so main sets that name before the test runs. Both threads use the same TSeenBox, and the checks
// read it only after the helper is joined.
struct TChild
{
    std::wstring className;
    std::wstring text;
    LONG_PTR style;
    int id;
    HICON icon;
};

std::wstring WindowText(HWND window)
{
    // The length leaves out the closing null, but the size given to GetWindowTextW counts it: for
    // "OK" the buffer holds 3, 2 are returned, and the resize drops the null. A failed read
    // returns 0 and gives an empty string.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

BOOL CALLBACK CollectChild(HWND child, LPARAM children)
{
    wchar_t className[64] = {};
    GetClassNameW(child, className, 64);
    const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
    // Hidden children are left out, so the test counts only buttons that can be seen; TRUE carries
    // the enumeration on.
    if ((style & WS_VISIBLE) == 0)
        return TRUE;
    // Sent to every child whatever its class, so the handle means something only for a static
    // control of icon type, which the test checks before comparing.
    const auto icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
    reinterpret_cast<std::vector<TChild> *>(children)->push_back(
        {className, WindowText(child), style, GetDlgCtrlID(child), icon});
    return TRUE;
}

// What the box showed, as the system's windows tell it.
struct TSeenBox
{
    bool found = false;
    std::wstring caption;
    HWND owner = nullptr;
    bool ownerDisabled = false;
    std::vector<TChild> children;
};

// Waits for a dialog of the system's message-box class with the caption,
// reads it and presses OK.
TSeenBox ReadAndClose(const std::wstring &caption)
{
    TSeenBox seen;
    // At most 500 waits of 20 ms, about 10 seconds; then found stays false and the thread ends, so
    // the join cannot hang on a box that never came.
    for (int i = 0; i < 500 && !seen.found; ++i) {
        HWND box = FindWindowW(L"#32770", caption.c_str());
        if (!box || !IsWindowVisible(box)) {
            Sleep(20);
            continue;
        }
        seen.found = true;
        seen.caption = WindowText(box);
        seen.owner = GetWindow(box, GW_OWNER);
        // Read before OK is posted, since the owner is enabled again once the box closes. Without
        // an owner this stays false.
        seen.ownerDisabled = seen.owner && !IsWindowEnabled(seen.owner);
        EnumChildWindows(box, CollectChild, reinterpret_cast<LPARAM>(&seen.children));
        // Posted, not sent, so this thread doesn't wait for the box to handle it.
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }
    return seen;
}

std::wstring Wide(const QString &text)
{
    return text.toStdWString();
}

} // namespace

class TNativeErrorBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("windows"),
            "the system's box needs the system's windows");
    }

    void systemBoxWithTheTitleTheErrorIconAndOneOkButton()
    {
        QWidget form;
        form.setWindowTitle(QStringLiteral("Мерволан"));
        auto *edit = new QLineEdit(&form);
        auto *layout = new QVBoxLayout(&form);
        layout->addWidget(edit);
        form.resize(320, 200);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.activateWindow();
        edit->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), edit);
        const auto formWindow = reinterpret_cast<HWND>(form.winId());

        const QString title = QCoreApplication::applicationName();
        QCOMPARE(title, QStringLiteral("Tulvonativeerrorboxtest"));
        TSeenBox seen;
        // The caption is converted here and owned by the thread. No QVERIFY may stand between this
        // line and the join: a failure returns, and destroying a joinable thread terminates the
        // program.
        std::thread reader([&seen, caption = Wide(title)] { seen = ReadAndClose(caption); });
        TErrorBox::Show(&form, QStringLiteral("'x' is not a valid integer value"));
        reader.join();

        QVERIFY2(seen.found, "no message box with the application title appeared");
        QCOMPARE(QString::fromStdWString(seen.caption), title);
        QVERIFY2(seen.owner == formWindow, "the box is not owned by the form");
        QVERIFY2(seen.ownerDisabled, "the form took input while the box was up");

        int buttons = 0;
        bool errorIcon = false;
        bool text = false;
        // System icons are shared, so equal handles mean the same icon, and this one must not be
        // destroyed.
        const HICON systemErrorIcon = LoadIconW(nullptr, IDI_ERROR);
        for (const TChild &child : seen.children) {
            if (child.className == L"Button") {
                ++buttons;
                QCOMPARE(child.id, IDOK);
            }
            // The type is a number in the low bits, not a flag: without the mask, SS_CENTER (1)
            // would overlap SS_ICON (3).
            if (child.className == L"Static" && (child.style & SS_TYPEMASK) == SS_ICON)
                errorIcon = errorIcon || child.icon == systemErrorIcon;
            if (child.text == L"'x' is not a valid integer value.")
                text = true;
        }
        QCOMPARE(buttons, 1);
        QVERIFY2(errorIcon, "the box does not show the system's error icon");
        QVERIFY2(text, "the message with its full stop is not in the box");

        // After OK, the form takes input again with the focus where it was.
        QVERIFY(IsWindowEnabled(formWindow));
        QTRY_COMPARE(QApplication::focusWidget(), edit);
    }
};

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(
        TApplicationTitle::FromExecutablePath(QApplication::applicationFilePath()));
    TNativeErrorBoxTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "NativeErrorBoxTest_win.moc"
