// Feeds arbitrary bytes to the rich-text reader: it must never crash or hang.
#include "richtext/RtfReader.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QTextDocument doc;
    richtext::ReadRtf(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), &doc);
    (void)doc.toPlainText();
    return 0;
}
