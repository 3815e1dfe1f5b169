#pragma once
// A small reader of rich-text (RTF) files: paragraphs and their alignment, bold, italic,
// underline, font size, text and highlight colours, the code-page and Unicode escapes.
// Unknown control words and destination groups are skipped. It never fails: what it cannot
// read it leaves out, and a text that is not RTF at all is shown as plain text.
#include <QByteArray>
#include <QString>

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

// Replaces the document's contents with the text read from data.
void ReadRtf(const QByteArray &data, QTextDocument *document, const ReadLimits &limits = {});

// Reads a file into the document. False (the document left as it was) when the file cannot
// be opened; its contents never make it fail.
bool LoadRtfFile(const QString &path, QTextDocument *document, const ReadLimits &limits = {});

} // namespace richtext
