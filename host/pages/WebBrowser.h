#pragma once
// Finding a web browser without starting anything, so a link can answer at once when there
// is none: the programs named in BROWSER, the desktop's applications that take the address
// (their .desktop files), and the usual browser commands on the PATH.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace WebBrowser {

// A command line that opens `address` (program first), or empty when no browser is there.
// `mimeType` is what the desktop's applications must take: "x-scheme-handler/http" for a
// web address, "text/html" for a page on disk.
QStringList Find(const QString &address, const QString &mimeType,
                 const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment());

// The words of a .desktop file's Exec line, quotes removed, with the address put in for its
// field codes (the address is added at the end when it has none).
QStringList ExecCommand(const QString &exec, const QString &address);

} // namespace WebBrowser
