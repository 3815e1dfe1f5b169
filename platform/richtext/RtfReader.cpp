#include "richtext/RtfReader.h"

#include "core/FileRead.h"

#include <QColor>
#include <QFile>
#include <QPointer>
#include <QStringDecoder>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cctype>
#include <limits>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace richtext {

namespace {

// The upper half of code page 1252 where it differs from Latin-1.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

QChar FromCodePage(unsigned char byte, int codePage)
{
    if (byte >= 0x80 && byte < 0xA0 && codePage == 1252)
        return QChar(kCp1252High[byte - 0x80]);
    return QChar(char16_t(byte)); // Latin-1 for the rest, and for code pages we do not map
}

struct CharState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int halfPoints = 24;
    int colour = 0;
    int highlight = 0;
    bool operator==(const CharState &) const = default;
};

struct CharStateHash {
    size_t operator()(const CharState &c) const
    {
        const size_t flags = size_t(c.bold) | size_t(c.italic) << 1 | size_t(c.underline) << 2 |
                             size_t(c.strike) << 3 | size_t(c.halfPoints) << 4;
        return std::hash<size_t>()(flags ^ size_t(c.colour) * 0x9E3779B97F4A7C15ULL ^
                                   size_t(c.highlight) * 0xC2B2AE3D27D4EB4FULL);
    }
};

struct GroupState {
    CharState ch;
    Qt::Alignment align = Qt::AlignLeft;
    bool skip = false;     // inside a destination whose text is not shown
    bool starred = false;  // "\*" seen: the next control word is skipped unless known
    bool colourTable = false;
    int uc = 1;            // characters that stand in for each \u escape
};

// Destinations whose contents are not part of the text.
bool IsSkippedDestination(const QByteArray &word)
{
    static const char *const skipped[] = {
        "fonttbl", "stylesheet", "info", "pict", "header", "headerl", "headerr", "headerf",
        "footer", "footerl", "footerr", "footerf", "footnote", "object", "fldinst", "listtable",
        "listoverridetable", "rsidtbl", "generator", "themedata", "colorschememapping",
        "datastore", "latentstyles", "xmlnstbl", "mmathPr", "pgdsctbl", "revtbl", "filetbl",
        "comment", "private", "bkmkstart", "bkmkend", "nonshppict", "shp", "shpinst", "title",
        "author", "operator", "subject", "keywords", "doccomm", "company", "template"};
    return std::any_of(std::begin(skipped), std::end(skipped),
                       [&](const char *s) { return word == s; });
}

constexpr QChar kBreakChance{char16_t(0x200B)}; // zero width space

// Where the limits put a break chance or a new paragraph, character by character.
class LimitKeeper {
public:
    enum Step { Keep, AddBreakChance, NewParagraph };

    explicit LimitKeeper(const ReadLimits &limits) : m_limits(limits) {}

    // What goes before the character.
    Step Before(QChar ch) const
    {
        if (IsBreak(ch) || ch.isLowSurrogate()) // never between the halves of a pair
            return Keep;
        if (m_splitDue)
            return NewParagraph;
        if (m_limits.longestWord > 0 && m_word >= m_limits.longestWord)
            return Long() ? NewParagraph : AddBreakChance;
        return Keep;
    }

    void Added(QChar ch)
    {
        ++m_block;
        if (IsBreak(ch)) {
            m_word = 0;
            m_splitDue = Long();
        } else {
            ++m_word;
        }
    }

    void NewBlock()
    {
        m_block = m_word = 0;
        m_splitDue = false;
    }

private:
    static bool IsBreak(QChar ch) { return ch.isSpace() || ch == kBreakChance; }
    bool Long() const { return m_limits.longestParagraph > 0 && m_block >= m_limits.longestParagraph; }

    ReadLimits m_limits;
    int m_block = 0; // characters in the paragraph
    int m_word = 0;  // of them since its last break
    bool m_splitDue = false;
};

} // namespace

// The reader's state between pieces.
class Reader {
public:
    Reader(const QByteArray &data, QTextDocument *document, const ReadLimits &limits)
        : m_data(data), m_document(document), m_cursor(document), m_keeper(limits),
          m_undo(document->isUndoRedoEnabled())
    {
        // Nothing read is to be undone: keeping each piece for undoing costs a third of the
        // time.
        document->setUndoRedoEnabled(false);
    }

    ~Reader()
    {
        if (m_document)
            m_document->setUndoRedoEnabled(m_undo);
    }

    // Reads on to about byte `until` of the data; true once all of it is read.
    bool ReadTo(qsizetype until)
    {
        if (!m_document || m_cursor.isNull())
            return true;
        // One edit block: the document is laid out once at its end, not after every piece
        // (a paragraph of many format switches would be laid out again for each of them).
        m_cursor.beginEditBlock();
        const qsizetype n = std::min(until, m_data.size());
        while (m_pos < n)
            m_pos = Step(m_pos);
        const bool all = m_pos >= m_data.size();
        if (all)
            Finish();
        else
            Flush();
        m_cursor.endEditBlock();
        return all;
    }

private:
    qsizetype Step(qsizetype i)
    {
        const char c = m_data[i];
        if (c == '{') {
            Flush();
            if (m_stack.size() < 512)
                m_stack.push_back(m_cur);
            else
                ++m_overflow;
            return i + 1;
        }
        if (c == '}') {
            Flush();
            m_skipChars = 0;
            if (m_overflow > 0)
                --m_overflow;
            else if (!m_stack.empty()) {
                m_cur = m_stack.back();
                m_stack.pop_back();
            }
            return i + 1;
        }
        if (c == '\\')
            return Control(i + 1);
        if (c != '\r' && c != '\n')
            Byte(static_cast<unsigned char>(c));
        return i + 1;
    }

    void Finish()
    {
        if (!m_highSurrogate.isNull()) {
            m_highSurrogate = QChar();
            Char(QChar::ReplacementCharacter);
        }
        Flush();
        if (m_blockAlign != m_lastAlign)
            m_cursor.setBlockFormat(BlockFormat(m_lastAlign));
    }

    qsizetype Control(qsizetype i)
    {
        const qsizetype n = m_data.size();
        if (i >= n)
            return i;
        const char d = m_data[i];
        if (std::isalpha(static_cast<unsigned char>(d))) {
            qsizetype j = i;
            while (j < n && std::isalpha(static_cast<unsigned char>(m_data[j])))
                ++j;
            // A control word is at most 32 letters; a longer one is malformed and skipped
            // whole, never read as text.
            const QByteArray word = j - i <= 32 ? m_data.mid(i, j - i) : QByteArray();
            bool hasParam = false;
            bool negative = false;
            long long param = 0;
            if (j < n && m_data[j] == '-') {
                negative = true;
                ++j;
            }
            qsizetype digits = 0;
            while (j < n && std::isdigit(static_cast<unsigned char>(m_data[j]))) {
                if (digits < 10)
                    param = param * 10 + (m_data[j] - '0');
                ++digits;
                ++j;
            }
            hasParam = digits > 0;
            if (negative)
                param = -param;
            if (j < n && m_data[j] == ' ')
                ++j;
            return Word(word, hasParam, int(std::clamp<long long>(param, -2147483647LL, 2147483647LL)), j);
        }
        switch (d) {
        case '\'': {
            if (i + 2 < n + 0 && std::isxdigit(static_cast<unsigned char>(m_data[i + 1])) &&
                std::isxdigit(static_cast<unsigned char>(m_data[i + 2]))) {
                const int byte = m_data.mid(i + 1, 2).toInt(nullptr, 16);
                Char(FromCodePage(static_cast<unsigned char>(byte), m_codePage));
                return i + 3;
            }
            return i + 1;
        }
        case '*':
            m_cur.starred = true;
            return i + 1;
        case '{':
        case '}':
        case '\\':
            Char(QChar(char16_t(d)));
            return i + 1;
        case '~':
            Char(QChar(char16_t(0x00A0)));
            return i + 1;
        case '_':
            Char(QChar(char16_t(0x2011)));
            return i + 1;
        case '-': // optional hyphen: shown only where the line breaks
            Char(QChar(char16_t(0x00AD)));
            return i + 1;
        case '\r':
        case '\n':
            Paragraph();
            return i + 1;
        default: // optional hyphen, index marks and the like
            return i + 1;
        }
    }

    qsizetype Word(const QByteArray &w, bool hasParam, int p, qsizetype next)
    {
        const bool on = !hasParam || p != 0;
        if (m_cur.starred) {
            m_cur.starred = false;
            // A field's shown result is part of the text; any other starred destination
            // is one this reader does not show.
            if (w != "fldrslt")
                m_cur.skip = true;
        }
        if (w == "bin") {
            // Binary data: skipped as a whole.
            const qsizetype len = hasParam && p > 0 ? p : 0;
            return std::min<qsizetype>(m_data.size(), next + len);
        }
        if (w == "par" || w == "sect" || w == "page")
            Paragraph();
        else if (w == "line")
            Char(QChar(char16_t(0x2028)));
        else if (w == "tab")
            Char(QLatin1Char('\t'));
        else if (w == "pard")
            SetAlign(Qt::AlignLeft);
        else if (w == "ql")
            SetAlign(Qt::AlignLeft);
        else if (w == "qc")
            SetAlign(Qt::AlignHCenter);
        else if (w == "qr")
            SetAlign(Qt::AlignRight);
        else if (w == "qj")
            SetAlign(Qt::AlignJustify);
        else if (w == "plain")
            SetChar(CharState{});
        else if (w == "b")
            SetChar([&](CharState &c) { c.bold = on; });
        else if (w == "i")
            SetChar([&](CharState &c) { c.italic = on; });
        else if (w == "ul")
            SetChar([&](CharState &c) { c.underline = on; });
        else if (w == "ulnone")
            SetChar([&](CharState &c) { c.underline = false; });
        else if (w == "strike" || w == "striked")
            SetChar([&](CharState &c) { c.strike = on; });
        else if (w == "fs" && hasParam)
            SetChar([&](CharState &c) { c.halfPoints = std::clamp(p, 2, 3276); });
        else if (w == "cf")
            SetChar([&](CharState &c) { c.colour = std::max(0, p); });
        else if (w == "cb" || w == "highlight")
            SetChar([&](CharState &c) { c.highlight = std::max(0, p); });
        else if (w == "u" && hasParam) {
            UnicodeEscape(p);
            m_skipChars = m_cur.uc;
            return next;
        } else if (w == "uc")
            m_cur.uc = std::clamp(p, 0, 16);
        else if (w == "ansicpg" && hasParam)
            m_codePage = p;
        else if (w == "colortbl") {
            Flush(); // text before a new table keeps the colours it was written in
            m_cur.colourTable = true;
            m_colours.clear();
            m_entry = Entry{};
            ForgetFormats();
        } else if (m_cur.colourTable && (w == "red" || w == "green" || w == "blue")) {
            const int v = std::clamp(p, 0, 255);
            (w == "red" ? m_entry.r : w == "green" ? m_entry.g : m_entry.b) = v;
            m_entry.set = true;
        } else if (w == "emdash")
            Char(QChar(char16_t(0x2014)));
        else if (w == "endash")
            Char(QChar(char16_t(0x2013)));
        else if (w == "bullet")
            Char(QChar(char16_t(0x2022)));
        else if (w == "lquote")
            Char(QChar(char16_t(0x2018)));
        else if (w == "rquote")
            Char(QChar(char16_t(0x2019)));
        else if (w == "ldblquote")
            Char(QChar(char16_t(0x201C)));
        else if (w == "rdblquote")
            Char(QChar(char16_t(0x201D)));
        else if (IsSkippedDestination(w))
            m_cur.skip = true;
        m_skipChars = 0;
        return next;
    }

    // A \u value is a signed 16-bit code unit; a pair of them may make one character beyond
    // the first plane. Anything else (out of range, NUL, a lone surrogate) shows as U+FFFD.
    void UnicodeEscape(int p)
    {
        const int unit = p < 0 ? p + 65536 : p;
        if (p < -32768 || p > 65535 || unit == 0) {
            Char(QChar::ReplacementCharacter);
            return;
        }
        const QChar ch{char16_t(unit)};
        if (ch.isHighSurrogate()) {
            m_highSurrogate = ch;
            return;
        }
        if (ch.isLowSurrogate()) {
            if (m_highSurrogate.isNull()) {
                Char(QChar::ReplacementCharacter);
            } else {
                const QChar high = m_highSurrogate;
                m_highSurrogate = QChar();
                Char(high);
                Char(ch);
            }
            return;
        }
        Char(ch);
    }

    void Byte(unsigned char byte)
    {
        if (m_cur.colourTable && !m_cur.skip) {
            if (byte == ';') {
                m_colours.push_back(m_entry.set ? QColor(m_entry.r, m_entry.g, m_entry.b) : QColor());
                m_entry = Entry{};
                ForgetFormats();
            }
            return;
        }
        Char(FromCodePage(byte, m_codePage));
    }

    void Char(QChar ch)
    {
        if (m_skipChars > 0) {
            --m_skipChars;
            return;
        }
        if (m_cur.skip || m_cur.colourTable)
            return;
        if (!m_highSurrogate.isNull() && !ch.isLowSurrogate()) {
            m_highSurrogate = QChar();
            Char(QChar::ReplacementCharacter);
        }
        switch (m_keeper.Before(ch)) {
        case LimitKeeper::Keep:
            break;
        case LimitKeeper::AddBreakChance:
            // It ends the run of the character before, as the line it ends does, whether or
            // not that run has gone into the document yet.
            if (m_pending.isEmpty())
                m_pendingState = m_lastState;
            m_pending += kBreakChance;
            m_keeper.Added(kBreakChance);
            break;
        case LimitKeeper::NewParagraph:
            Paragraph();
            break;
        }
        Append(ch);
    }

    void Append(QChar ch)
    {
        m_lastAlign = m_cur.align;
        if (m_pending.isEmpty())
            m_pendingState = m_cur.ch;
        else if (!(m_pendingState == m_cur.ch)) {
            Flush();
            m_pendingState = m_cur.ch;
        }
        m_pending += ch;
        m_lastState = m_cur.ch;
        m_keeper.Added(ch);
    }

    template <typename Change>
    void SetChar(Change change)
    {
        change(m_cur.ch);
    }
    void SetChar(const CharState &state) { m_cur.ch = state; }
    void SetAlign(Qt::Alignment a) { m_cur.align = a; }

    void Paragraph()
    {
        if (m_cur.skip)
            return;
        Flush();
        // The alignment in force at its end is the paragraph's.
        if (m_blockAlign != m_cur.align)
            m_cursor.setBlockFormat(BlockFormat(m_cur.align));
        m_cursor.insertBlock(BlockFormat(m_cur.align), Format(m_cur.ch));
        m_blockAlign = m_cur.align;
        m_keeper.NewBlock();
    }

    QTextBlockFormat BlockFormat(Qt::Alignment align)
    {
        for (const auto &[a, f] : m_blockFormats)
            if (a == align)
                return f;
        QTextBlockFormat f;
        f.setAlignment(align);
        m_blockFormats.emplace_back(align, f);
        return f;
    }

    // One format for each look: a copy shares its data, so the document finds it again
    // without building and comparing a new one for every run.
    const QTextCharFormat &Format(const CharState &c)
    {
        if (m_lastFormat && m_lastFormat->first == c)
            return m_lastFormat->second;
        auto it = m_formats.find(c);
        if (it == m_formats.end()) {
            if (m_formats.size() >= 4096) // a file of ever new sizes and colours
                ForgetFormats();
            it = m_formats.emplace(c, NewFormat(c)).first;
        }
        m_lastFormat = &*it;
        return it->second;
    }

    void ForgetFormats()
    {
        m_formats.clear();
        m_lastFormat = nullptr;
    }

    QTextCharFormat NewFormat(const CharState &c) const
    {
        QTextCharFormat f;
        f.setFontWeight(c.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(c.italic);
        f.setFontUnderline(c.underline);
        f.setFontStrikeOut(c.strike);
        f.setFontPointSize(c.halfPoints / 2.0);
        if (c.colour > 0 && c.colour < int(m_colours.size()) && m_colours[c.colour].isValid())
            f.setForeground(m_colours[c.colour]);
        if (c.highlight > 0 && c.highlight < int(m_colours.size()) && m_colours[c.highlight].isValid())
            f.setBackground(m_colours[c.highlight]);
        return f;
    }

    void Flush()
    {
        if (m_pending.isEmpty())
            return;
        m_cursor.insertText(m_pending, Format(m_pendingState));
        m_pending.clear();
    }

    struct Entry {
        int r = 0, g = 0, b = 0;
        bool set = false;
    };

    const QByteArray m_data;
    QPointer<QTextDocument> m_document;
    QTextCursor m_cursor;
    LimitKeeper m_keeper;
    bool m_undo;
    qsizetype m_pos = 0;
    std::unordered_map<CharState, QTextCharFormat, CharStateHash> m_formats;
    const std::pair<const CharState, QTextCharFormat> *m_lastFormat = nullptr;
    std::vector<std::pair<Qt::Alignment, QTextBlockFormat>> m_blockFormats;
    std::optional<Qt::Alignment> m_blockAlign; // as the current paragraph was begun; none for the first
    std::vector<GroupState> m_stack;
    GroupState m_cur;
    int m_overflow = 0;
    Qt::Alignment m_lastAlign = Qt::AlignLeft; // of the last paragraph, when no \par ends it
    int m_codePage = 1252;
    int m_skipChars = 0;
    QChar m_highSurrogate; // the first half of a pair of \u escapes, until its second
    std::vector<QColor> m_colours;
    Entry m_entry;
    QString m_pending;
    CharState m_pendingState;
    CharState m_lastState; // of the last character added
};

namespace {

QString PlainText(const QByteArray &data, const ReadLimits &limits)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(data);
    if (utf8.hasError())
        text = QString::fromLatin1(data);
    if (limits.longestWord <= 0 && limits.longestParagraph <= 0)
        return text;
    QString kept;
    kept.reserve(text.size() + text.size() / 16);
    LimitKeeper keeper(limits);
    for (QChar ch : std::as_const(text)) {
        if (ch == QLatin1Char('\n')) {
            kept += ch;
            keeper.NewBlock();
            continue;
        }
        const LimitKeeper::Step step = keeper.Before(ch);
        if (step != LimitKeeper::Keep) {
            const QChar put = step == LimitKeeper::AddBreakChance ? kBreakChance : QChar(QLatin1Char('\n'));
            kept += put;
            if (step == LimitKeeper::NewParagraph)
                keeper.NewBlock();
            else
                keeper.Added(put);
        }
        kept += ch;
        keeper.Added(ch);
    }
    return kept;
}

} // namespace

RtfReading::RtfReading(const QByteArray &data, QTextDocument *document, const ReadLimits &limits)
{
    document->clear();
    const QByteArray start = data.left(64).trimmed();
    if (start.startsWith("{\\rtf"))
        m_reader = std::make_unique<Reader>(data, document, limits);
    else
        document->setPlainText(PlainText(data, limits));
}

RtfReading::~RtfReading() = default;

bool RtfReading::ReadOn(qsizetype bytes)
{
    if (!m_reader)
        return true;
    m_readTo = bytes > std::numeric_limits<qsizetype>::max() - m_readTo ? std::numeric_limits<qsizetype>::max()
                                                                       : m_readTo + bytes;
    if (!m_reader->ReadTo(m_readTo))
        return false;
    m_reader.reset();
    return true;
}

void ReadRtf(const QByteArray &data, QTextDocument *document, const ReadLimits &limits)
{
    RtfReading(data, document, limits).ReadOn(std::numeric_limits<qsizetype>::max());
}

bool LoadRtfFile(const QString &path, QTextDocument *document, const ReadLimits &limits)
{
    QFile file(path);
    if (!kel::OpenForReading(file))
        return false;
    ReadRtf(file.readAll(), document, limits);
    return true;
}

} // namespace richtext
