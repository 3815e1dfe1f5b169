#pragma once
// Word-list files of the word games: plain text, one record a line, written by hand in any
// editor. Lines come back without their line ends (CRLF, LF or CR) and without a byte-order
// mark; the text is read as UTF-8, or as Latin-1 when it is not valid UTF-8.
#include "ListLines.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <string>

namespace kgame {

struct ListFile {
    bool ok = false;   // false: the file could not be read
    QStringList lines; // every line, blank ones too
};

// Lists are small; a larger file is not a word list and is not read whole.
constexpr qint64 MaxListBytes = 16 * 1024 * 1024;

ListFile ReadListFile(const QString &path, qint64 maxBytes = MaxListBytes);

// The bytes of a file of at most maxBytes; false when it cannot be read or is larger.
bool ReadListBytes(const QString &path, qint64 maxBytes, QByteArray &bytes);

// A list or book file read a line at a time: however large the file, only a chunk of it and
// the current line are held. Line ends are LF, CRLF or a lone CR; a UTF-8 byte-order mark
// before the first line is dropped. A line longer than the limit set with SetLongLines
// comes back cut (the rest passed over, Cut() true) or in pieces broken at a blank.
class LineReader : public LineSource {
public:
    enum class LongLines { Cut, Split };

    LineReader() = default;
    LineReader(const LineReader &) = delete;
    LineReader &operator=(const LineReader &) = delete;

    // False when the path names no readable file or one larger than maxBytes.
    bool Open(const QString &path, qint64 maxBytes);
    bool IsOpen() const { return m_file.isOpen(); }
    void Close();
    const QString &Path() const { return m_path; }

    // 0 leaves lines whole.
    void SetLongLines(std::size_t maxLineBytes, LongLines mode)
    {
        m_maxLine = maxLineBytes;
        m_mode = mode;
    }

    bool Rewind() override;
    bool Next(std::string &line) override;
    // The last line was longer than the limit and came back cut.
    bool Cut() const { return m_cut; }
    // The number (from 1) of the line Next gave last; a piece of a split line counts as one.
    qint64 LineNumber() const { return m_lineNumber; }

    // Where the next line starts, to come back to with Seek (not inside a split line).
    qint64 Offset() const { return m_bufStart + qint64(m_pos); }
    bool Seek(qint64 offset, qint64 lineNumber);

private:
    bool Fill();

    QFile m_file;
    QString m_path;
    qint64 m_maxBytes = 0;
    std::size_t m_maxLine = 0;
    LongLines m_mode = LongLines::Cut;
    std::string m_buf;
    std::size_t m_pos = 0;
    qint64 m_bufStart = 0;
    std::string m_carry; // the rest of a split line
    bool m_cut = false;
    qint64 m_lineNumber = 0;
};

// Text of a list file: UTF-8, or the 8-bit code page (Latin-1) when it is not valid UTF-8.
// A cut-off UTF-8 sequence at the end counts as not valid, so an 8-bit word ending in an
// accented letter keeps it.
QString DecodeText(const QByteArray &bytes);
inline QString DecodeText(const std::string &bytes) { return DecodeText(QByteArray::fromStdString(bytes)); }

// The list of a level: "words" + level + language code + ".txt", and the plain name to
// fall back on when the language's own list is missing.
QString LanguageListName(int level, const QString &lang);
QString PlainListName(int level);

} // namespace kgame
