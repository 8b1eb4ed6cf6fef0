/*
 * Runs handlers so that the outermost call shows at most one error, while nested calls leave
 * theirs in pending_.
 */
#include "THandlerBoundary.h"

#include "IntText.h"
#include "TErrorBox.h"

#include <QString>

#include <utility>

THandlerBoundary::THandlerBoundary(QWidget *owner)
    : owner_(owner)
{
}

void THandlerBoundary::Run(const std::function<void()> &handler)
{
    if (depth_ > 0) {
        try {
            handler();
        } catch (...) {
            // The first nested error is kept; later ones are dropped while it waits.
            if (!pending_)
                pending_ = std::current_exception();
        }
        return;
    }

    std::exception_ptr error;
    ++depth_;
    try {
        handler();
        // Picks up a nested error that the handler itself never rethrew.
        RethrowPending();
    } catch (...) {
        error = std::current_exception();
    }
    // If the handler threw its own error, a nested one may remain and would surface in a later
    // event.
    pending_ = nullptr;
    // Lowered before the box opens, so a handler run meanwhile counts as outermost.
    --depth_;
    if (error)
        ShowError(error);
}

void THandlerBoundary::RethrowPending()
{
    if (pending_)
        std::rethrow_exception(std::exchange(pending_, nullptr));
}

void THandlerBoundary::ShowError(const std::exception_ptr &error)
{
    QString message;
    try {
        std::rethrow_exception(error);
    } catch (const EConvertError &e) {
        message = QString::fromStdU16String(e.Message());
    } catch (const std::exception &e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
        message.clear();
    }
    TErrorBox::Show(owner_, message);
}
