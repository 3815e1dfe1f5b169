#pragma once
// A small reader of rich-text (RTF) files: paragraphs and their alignment, bold, italic,
// underline, font size, text and highlight colours, the code-page and Unicode escapes.
// Unknown control words and destination groups are skipped. It never fails: what it cannot
// read it leaves out, and a text that is not RTF at all is shown as plain text.
#include <QByteArray>
#include <QString>

class QTextDocument;

namespace richtext {

// Replaces the document's contents with the text read from data.
void ReadRtf(const QByteArray &data, QTextDocument *document);

// Reads a file into the document. False (the document left as it was) when the file cannot
// be opened; its contents never make it fail.
bool LoadRtfFile(const QString &path, QTextDocument *document);

} // namespace richtext
