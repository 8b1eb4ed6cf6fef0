#pragma once

#include <exception>
#include <functional>

class QWidget;

// Where a window event enters the program's own code. An error escaping the
// handler is caught here, before it can unwind through the toolkit, and shown
// in the error box; then the program goes on.
//
// A handler can run inside another one: a write into the days grid makes it
// request the edited cell's text before the write returns. An error there
// belongs to the outer handler, as if the inner one had been called
// directly: it is kept and rethrown by RethrowPending once the toolkit has
// returned to the program's own frames.
class THandlerBoundary
{
public:
    explicit THandlerBoundary(QWidget *owner);

    void Run(const std::function<void()> &handler);

    void RethrowPending();

private:
    void ShowError(const std::exception_ptr &error);

    QWidget *owner_;
    int depth_ = 0;
    std::exception_ptr pending_;
};
