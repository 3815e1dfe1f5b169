#pragma once
// The two ways an error is handled: Guarded shows it in the error box, Quietly drops it
// where a failed step must not stop the ones after it. An exception that leaves a Qt event
// handler would end the process, so the application object catches whatever still escapes.
#include "core/Api.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

#include <exception>
#include <functional>

namespace kel {

// Shows one error: a fixed first line and the error's description. The host routes it to
// its own error box; until then a plain message box is shown.
using ErrorBox = std::function<void(const QString &message, const QString &detail)>;
KPLATFORM_API void SetErrorBox(ErrorBox box);

// The description of the error in flight, for the box's second line (call only inside a
// catch block).
KPLATFORM_API QString DescribeCurrentError();

// Shows one error in the error box: the fixed first line and the error's description.
KPLATFORM_API void ShowError(const QString &message, const QString &detail) noexcept;

// Shows the error in flight (call only inside a catch block) with the given first line.
KPLATFORM_API void ShowCurrentError(const QString &message) noexcept;

// Shows a plain box of the system's own, where the program's own box is not the one to use:
// the text, the icon given and an OK button, titled `title`. Tests route it elsewhere as
// they do the error box.
using PlainBox = std::function<void(const QString &title, const QString &text, QMessageBox::Icon icon)>;
KPLATFORM_API void SetPlainBox(PlainBox box);
KPLATFORM_API void ShowPlainBox(const QString &title, const QString &text, QMessageBox::Icon icon) noexcept;

// Runs work; an error it throws is shown with the given first line and false is returned.
template <class Work>
bool Guarded(const QString &message, Work &&work) noexcept
{
    try {
        std::forward<Work>(work)();
        return true;
    } catch (...) {
        ShowCurrentError(message);
        return false;
    }
}

// Runs work; an error it throws is dropped and false is returned. Only for steps whose
// failure is expected and harmless (a skin picture missing, a plug-in already gone).
template <class Work>
bool Quietly(Work &&work) noexcept
{
    try {
        std::forward<Work>(work)();
        return true;
    } catch (...) {
        return false;
    }
}

// The application object: an error that escapes any event handler is shown, and the
// program goes on.
class KPLATFORM_API GuardedApplication : public QApplication {
public:
    GuardedApplication(int &argc, char **argv) : QApplication(argc, argv) {}
    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace kel
