// Registers (or with -u unregisters) component libraries in the registry file of their
// own folder. The build runs it over every library it installs.
#include "com/Com.h"
#include "core/Error.h"

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    bool unregister = false;
    int first = 1;
    if (argc > 1 && std::strcmp(argv[1], "-u") == 0) {
        unregister = true;
        first = 2;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: %s [-u] library...\n", argv[0]);
        return 2;
    }
    int failures = 0;
    for (int i = first; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        try {
            if (unregister)
                com::UnregisterLibrary(path);
            else
                com::RegisterLibrary(path);
        } catch (const kel::Error &e) {
            std::fprintf(stderr, "%s\n", e.what());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
