// Finding a web browser without starting one: BROWSER, the desktop's applications and the
// usual commands on the PATH.
#include "pages/WebBrowser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Creates the file's folder, replaces the file's content, and when program is set adds owner
// execute permission. A failed open ends only this helper, through ASSERT_TRUE.
void Write(const QString &path, const QByteArray &text, bool program = false)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
    f.close();
    if (program)
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

} // namespace

TEST(WebBrowser, FoundFromBrowserDesktopFilesOrPath)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path();
    // A machine with no browser still has these: neither shows a page in a window.
    for (const char *name : {"lynx", "sensible-browser", "xdg-open"})
        Write(root + "/bin/" + name, "#!/bin/sh\nexit 3\n", true);
    Write(root + "/opt/viewer", "#!/bin/sh\n", true);
    Write(root + "/gui/firefox", "#!/bin/sh\n", true);
    // Desktop files as packages and editors write them: CRLF, keys in another case, an
    // "env" prefix, quotes, a group of actions after the entry.
    Write(root + "/sys/applications/viewer.desktop",
          "[Desktop Entry]\r\nType=Application\r\nName=Viewer\r\nexec=env GDK_BACKEND=x11 \"" +
              (root + "/opt/viewer").toUtf8() +
              "\" %U\r\nMimeType=text/html;x-scheme-handler/http;x-scheme-handler/https;\r\n\r\n"
              "[Desktop Action new]\r\nExec=nosuch %u\r\n");
    // Its TryExec names a program that is nowhere on the test PATH, so this file must never be
    // chosen even though it handles http.
    Write(root + "/sys/applications/gone.desktop",
          "[Desktop Entry]\nType=Application\nTryExec=nosuch-browser\nExec=" + (root + "/opt/viewer").toUtf8() +
              " %u\nMimeType=x-scheme-handler/http;\n");
    // Handles only text/html, so it is a candidate only when a page on disk is asked for; its %F
    // takes the address.
    Write(root + "/sys/applications/editor.desktop",
          "[Desktop Entry]\nType=Application\nExec=" + (root + "/opt/viewer").toUtf8() + " %F\nMimeType=text/html;\n");
    // Hidden=true under the same name in the user's data folder hides the system viewer.desktop.
    Write(root + "/hidden/applications/viewer.desktop", "[Desktop Entry]\nHidden=true\n");

    const QString web = "http://www.kelvara.example";
    const QString http = "x-scheme-handler/http";
    // "env" alone of the system's programs, so no browser installed here comes in.
    QDir().mkpath(root + "/envbin");
    // env is linked in from the system, so an "env" Exec line resolves through the test PATH to
    // root/envbin/env.
    ASSERT_TRUE(QFile::link(QStandardPaths::findExecutable("env"), root + "/envbin/env"));
    const QString env = root + "/envbin/env";
    struct Case {
        const char *what;
        QString path, browser, dataHome, dataDirs, mime;
        QStringList found;
    };
    // Each case sets its own PATH, BROWSER, data folders and MIME type. Found is the expected
    // command line, with the address as one argument; an empty list means no browser.
    const Case cases[] = {
        {"nothing that shows pages", root + "/bin", "", root + "/none", root + "/none", http, {}},
        {"BROWSER names what is not there", root + "/bin", "nosuch:nosuch2 %s", root + "/none", root + "/none", http, {}},
        {"BROWSER's first that is there, at %s", root + "/bin", "nosuch:" + root + "/opt/viewer --new %s",
         root + "/none", root + "/none", http, {root + "/opt/viewer", "--new", web}},
        {"a desktop application for web addresses", root + "/bin:" + root + "/envbin", "", root + "/none", root + "/sys",
         http, {env, "GDK_BACKEND=x11", root + "/opt/viewer", web}},
        {"the user's own file hides it", root + "/bin:" + root + "/envbin", "", root + "/hidden", root + "/sys", http, {}},
        {"a page on disk may go to an html editor", root + "/bin", "", root + "/hidden", root + "/sys", "text/html",
         {root + "/opt/viewer", web}},
        {"a browser command on the PATH", root + "/bin:" + root + "/gui", "", root + "/none", root + "/none", http,
         {root + "/gui/firefox", web}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The environment starts empty and HOME points at a folder inside the temporary tree, so
        // none of the machine's own BROWSER, PATH or desktop files reach Find.
        QProcessEnvironment e;
        e.insert("PATH", c.path);
        e.insert("HOME", root + "/home");
        e.insert("XDG_DATA_HOME", c.dataHome);
        e.insert("XDG_DATA_DIRS", c.dataDirs);
        if (!c.browser.isEmpty())
            e.insert("BROWSER", c.browser);
        EXPECT_EQ(WebBrowser::Find(web, c.mime, e), c.found);
    }
}

TEST(WebBrowser, ExecLineGivesTheCommandWithTheAddress)
{
    const QString a = "http://x.example/a b";
    struct Case {
        QString exec;
        QStringList command;
    };
    // The field codes %u, %U and %F become the address, while %i and %c are dropped. %% becomes a
    // single %. When no field code is present, the address is added at the end. Quoted words stay
    // single arguments, including ones with escaped quotes inside.
    const Case cases[] = {
        {"browser %u", {"browser", a}},
        {"\"/opt/My Browser/run\" --url=%u --new-window", {"/opt/My Browser/run", "--url=" + a, "--new-window"}},
        {"browser %F %i %c", {"browser", a}},
        {"browser --percent=100%%", {"browser", "--percent=100%", a}},
        {"browser", {"browser", a}},
        {"sh -c \"echo \\\"quoted\\\"\" %U", {"sh", "-c", "echo \"quoted\"", a}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.exec.toStdString());
        EXPECT_EQ(WebBrowser::ExecCommand(c.exec, a), c.command);
    }
}
