// Kelvara: the host program. It takes no command-line arguments and leaves the process's
// command line as it is (a plug-in reads it).
#include "core/EventGuard.h"
#include "app/Startup.h"

#include <QApplication>
#include <vector>

int main(int argc, char **argv)
{
    // Qt takes its own options out of the list it is given: give it a copy.
    std::vector<char *> args(argv, argv + argc);
    args.push_back(nullptr);
    int count = argc;
    kel::GuardedApplication app(count, args.data());
    app.setQuitOnLastWindowClosed(false);
    if (const int rc = StartKelvara(true))
        return rc;
    return app.exec();
}
