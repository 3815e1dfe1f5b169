// Feeds arbitrary bytes to the INI reader and writer: no crash, and a key just written
// always reads back as written.
#include "ini/IniFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray file(reinterpret_cast<const char *>(data), qsizetype(size));
    (void)ini::ReadStringFromData(file, "Settings", "Language");
    (void)ini::ReadStringFromData(file, "config", "Levels", 8);

    QByteArray written = file;
    if (ini::WriteStringToData(written, "Settings", "SoundOn", "written"))
        if (ini::ReadStringFromData(written, "settings", "soundon") != QLatin1String("written"))
            std::abort();
    ini::DeleteKeyFromData(written, "Settings", "Language");
    return 0;
}
