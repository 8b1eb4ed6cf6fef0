/*
 * Creates the form, then its driver, and destroys them in reverse, since the driver references the
 * form.
 */
#include "TShownFormTest.h"

#include <QTest>

void TShownFormTest::init()
{
    form_ = std::make_unique<Tfrm_tulvo>();
    driver_ = std::make_unique<TWindowDriver>(*form_);
    QVERIFY(driver_->ShowAndActivate());
}

void TShownFormTest::cleanup()
{
    driver_.reset();
    form_.reset();
}
