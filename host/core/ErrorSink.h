#pragma once
// Where the host's data classes send the errors a user must see. The main window routes
// them to the framework's ShowError; tests install their own reporter.
#include <QString>
#include <functional>

using ErrorReporter = std::function<void(const QString &message, const QString &detail)>;

void SetErrorReporter(ErrorReporter reporter);
// Shows (or, before a reporter is installed, prints) one error: a fixed first line and the
// error's description as the second.
void ReportError(const QString &message, const QString &detail);
