// Feeds arbitrary bytes to the resource library reader: it may refuse the file, but it
// never reads outside it.
#include "res/PeResources.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    res::PeResources pe;
    if (!pe.Parse(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size))))
        return 0;
    for (int id : {1, 5, 15, 16, 100, 1001, 4603, 32767})
        (void)pe.String(id);
    (void)pe.Resource("CUSTOM", 1001);
    (void)pe.Resource("CUSTOM", 1002);
    return 0;
}
