#pragma once
// A small reader of rich-text (RTF) files: paragraphs and their alignment, bold, italic,
// underline, font size, text and highlight colours, the code-page and Unicode escapes.
// Unknown control words and destination groups are skipped. It never fails: what it cannot
// read it leaves out, and a text that is not RTF at all is shown as plain text.
#include <QByteArray>
#include <QString>

#include <memory>

class QTextDocument;

namespace richtext {

// Limits that keep a hostile file cheap to lay out; 0 leaves text as written.
struct ReadLimits {
    // A word longer than this gets a break chance (a zero width space) after every so many
    // characters, so breaking a line never looks through more of it.
    int longestWord = 0;
    // A paragraph longer than this goes on in a new paragraph at its next break, so a
    // layout can stop after the part that is shown.
    int longestParagraph = 0;
};

class Reader;

// Reads data into a document a piece at a time, for a caller that shows the start while the
// rest is read: the document's contents are replaced at once, then each ReadOn adds about so
// many more bytes' worth. A file that is not RTF is read whole at the start.
class RtfReading {
public:
    RtfReading(const QByteArray &data, QTextDocument *document, const ReadLimits &limits = {});
    ~RtfReading();
    RtfReading(const RtfReading &) = delete;
    RtfReading &operator=(const RtfReading &) = delete;

    // True once all of it is read (and from then on).
    bool ReadOn(qsizetype bytes);

private:
    std::unique_ptr<Reader> m_reader;
    qsizetype m_readTo = 0;
};

// Replaces the document's contents with the text read from data.
void ReadRtf(const QByteArray &data, QTextDocument *document, const ReadLimits &limits = {});

// Reads a file into the document. False (the document left as it was) when the file cannot
// be opened; its contents never make it fail.
bool LoadRtfFile(const QString &path, QTextDocument *document, const ReadLimits &limits = {});

} // namespace richtext
