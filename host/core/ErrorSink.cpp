/*
 * Keeps one process-wide error reporter and sends each reported error to it, or to the debug log
 * until one is set.
 */
#include "core/ErrorSink.h"

#include <QDebug>

namespace {
ErrorReporter &reporter()
{
    static ErrorReporter r;
    return r;
}
} // namespace

void SetErrorReporter(ErrorReporter r)
{
    reporter() = std::move(r);
}

void ReportError(const QString &message, const QString &detail)
{
    if (reporter())
        reporter()(message, detail);
    else
        qWarning().noquote() << message << detail;
}
