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
    const QByteArray rtf(reinterpret_cast<const char *>(data), qsizetype(size));
    QTextDocument doc;
    richtext::ReadRtf(rtf, &doc);
    (void)doc.toPlainText();
    // With limits, as the instructions page reads, and a piece at a time: the same document
    // as read at once.
    const richtext::ReadLimits limits{8, 64};
    QTextDocument whole, pieces;
    richtext::ReadRtf(rtf, &whole, limits);
    richtext::RtfReading reading(rtf, &pieces, limits);
    while (!reading.ReadOn(37)) {
    }
    if (whole.toHtml() != pieces.toHtml())
        abort();
    return 0;
}
