/*
 * Holds the process-wide replaceable error box and plain box, and the functions that show through
 * them. When no box is set, they fall back to a QMessageBox under a QApplication and to the log
 * otherwise. DescribeCurrentError rethrows the exception in flight to read its text, so it needs
 * an active exception. ShowCurrentError and GuardedApplication::notify build on it.
 */
#include "core/EventGuard.h"

#include "core/Error.h"

#include <QDebug>
#include <QMessageBox>

namespace kel {

namespace {

ErrorBox &errorBox()
{
    // Being function-local statics, the boxes are built on first use, so a setter called during
    // other static initialisation still finds them.
    static ErrorBox box;
    return box;
}

PlainBox &plainBox()
{
    static PlainBox box;
    return box;
}

} // namespace

QString DescribeCurrentError()
{
    try {
        // With no exception in flight, this rethrow calls std::terminate.
        throw;
    } catch (const Error &e) {
        return e.description();
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

void SetErrorBox(ErrorBox box)
{
    errorBox() = std::move(box);
}

void ShowError(const QString &message, const QString &detail) noexcept
{
    try {
        if (errorBox()) {
            errorBox()(message, detail);
        } else if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
            QMessageBox::critical(nullptr, QCoreApplication::applicationName(), message + u'\n' + detail);
        } else {
            qWarning().noquote() << message << detail;
        }
    } catch (...) {
        // Showing the error failed as well; nothing more can be done for it.
        qWarning("An error could not be shown.");
    }
}

void SetPlainBox(PlainBox box)
{
    plainBox() = std::move(box);
}

void ShowPlainBox(const QString &title, const QString &text, QMessageBox::Icon icon) noexcept
{
    try {
        if (plainBox()) {
            plainBox()(title, text, icon);
        } else if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
            QMessageBox(icon, title, text, QMessageBox::Ok).exec();
        } else {
            qWarning().noquote() << title << text;
        }
    } catch (...) {
        qWarning("A message could not be shown.");
    }
}

void ShowCurrentError(const QString &message) noexcept
{
    QString detail;
    try {
        // Even reading the description may throw, and this function must stay noexcept.
        detail = DescribeCurrentError();
    } catch (...) {
        detail = QStringLiteral("Unknown error");
    }
    ShowError(message, detail);
}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowCurrentError(QStringLiteral("An unexpected error occurred."));
        // The event counts as not handled, and the event loop goes on.
        return false;
    }
}

} // namespace kel
