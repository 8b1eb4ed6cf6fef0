#pragma once

#include "TWindowDriver.h"
#include "Tulvo.h"

#include <QObject>

#include <memory>

// A QtTest class whose every test function starts with a new main window,
// shown and active, and its driver.
class TShownFormTest : public QObject
{
    Q_OBJECT

protected slots:
    void init();
    void cleanup();

protected:
    std::unique_ptr<Tfrm_tulvo> form_;
    std::unique_ptr<TWindowDriver> driver_;
};
