#pragma once
// Word-list files of the word games: plain text, one record a line, written by hand in any
// editor. Lines come back without their line ends (CRLF, LF or CR) and without a byte-order
// mark; the text is read as UTF-8, or as Latin-1 when it is not valid UTF-8.
#include <QString>
#include <QStringList>

namespace kgame {

struct ListFile {
    bool ok = false;   // false: the file could not be read
    QStringList lines; // every line, blank ones too
};

ListFile ReadListFile(const QString &path);

// The list of a level: "words" + level + language code + ".txt", and the plain name to
// fall back on when the language's own list is missing.
QString LanguageListName(int level, const QString &lang);
QString PlainListName(int level);

} // namespace kgame
