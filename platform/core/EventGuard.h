#pragma once
// The one place where an error escaping an event handler becomes an error box. An
// exception that leaves a Qt event handler would end the process, so every handler that
// can fail runs its work through Guarded (with the box's fixed first line), and the
// application object catches whatever still escapes.
#include "core/Api.h"

#include <QApplication>
#include <QString>

#include <exception>
#include <functional>

namespace kel {

// Shows one error: a fixed first line and the error's description. The host routes it to
// its own error box; until then a plain message box is shown.
using ErrorBox = std::function<void(const QString &message, const QString &detail)>;
void SetErrorBox(ErrorBox box);

// Shows the error in flight (call only inside a catch block) with the given first line.
void ShowCurrentError(const QString &message) noexcept;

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

// The application object: an error that escapes any event handler is shown, and the
// program goes on.
class KPLATFORM_API GuardedApplication : public QApplication {
public:
    GuardedApplication(int &argc, char **argv) : QApplication(argc, argv) {}
    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace kel
