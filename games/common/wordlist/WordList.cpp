/*
 * Reads word-list files in two ways. ReadListFile loads a whole file of up to maxBytes, decodes it
 * as UTF-8 or else Latin-1, and splits it at any line end. LineReader keeps the file open and
 * reads 64 KiB chunks into m_buf, with m_bufStart + m_pos as the file offset so that Offset and
 * Seek can resume. Its Next builds each line across chunks and either cuts an over-long line or
 * splits it, parking the rest in m_carry for the next call.
 */
#include "WordList.h"

#include <core/FileRead.h>

#include <QStringDecoder>

#include <algorithm>

namespace kgame {

QString DecodeText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    // Any decoding error sends the whole file to Latin-1; the two encodings are never mixed.
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    return text;
}

bool ReadListBytes(const QString &path, qint64 maxBytes, QByteArray &bytes)
{
    QFile file(path);
    if (path.isEmpty() || !kel::OpenForReading(file) || file.size() > maxBytes)
        return false;
    bytes = file.readAll();
    return true;
}

ListFile ReadListFile(const QString &path, qint64 maxBytes)
{
    ListFile list;
    QByteArray bytes;
    if (!ReadListBytes(path, maxBytes, bytes))
        return list;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QString text = DecodeText(bytes);
    // CRLF becomes LF before lone CRs are handled, so a CRLF does not make two line ends.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    list.lines = text.split(QLatin1Char('\n'));
    // A final line end closes the last line rather than opening an empty one.
    if (!list.lines.isEmpty() && list.lines.last().isEmpty())
        list.lines.removeLast();
    list.ok = true;
    return list;
}

QString LanguageListName(int level, const QString &lang)
{
    return QStringLiteral("words%1%2.txt").arg(level).arg(lang);
}

QString PlainListName(int level)
{
    return QStringLiteral("words%1.txt").arg(level);
}

} // namespace kgame

namespace kgame {

namespace {

constexpr qint64 ChunkBytes = 64 * 1024;

bool Continuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

bool LineReader::Open(const QString &path, qint64 maxBytes)
{
    Close();
    if (path.isEmpty())
        return false;
    m_file.setFileName(path);
    // Sequential devices are refused because Rewind and Seek need random access.
    if (!kel::OpenForReading(m_file) || m_file.isSequential() || m_file.size() > maxBytes) {
        m_file.close();
        return false;
    }
    m_path = path;
    m_maxBytes = maxBytes;
    return Rewind();
}

void LineReader::Close()
{
    m_file.close();
    m_path.clear();
    std::string().swap(m_buf);
    std::string().swap(m_carry);
    m_pos = 0;
    m_bufStart = 0;
    m_lineNumber = 0;
}

bool LineReader::Rewind()
{
    if (!Seek(0, 0))
        return false;
    // An empty file still rewinds, and Next then reports the end.
    if (!Fill())
        return true;
    if (m_buf.compare(0, 3, "\xEF\xBB\xBF") == 0)
        m_pos = 3;
    return true;
}

bool LineReader::Seek(qint64 offset, qint64 lineNumber)
{
    if (!m_file.isOpen() || offset < 0 || !m_file.seek(offset))
        return false;
    m_buf.clear();
    m_carry.clear();
    m_pos = 0;
    m_bufStart = offset;
    m_lineNumber = lineNumber;
    return true;
}

bool LineReader::Fill()
{
    m_bufStart += qint64(m_buf.size());
    m_pos = 0;
    // A file that grows while it is read still ends at the cap.
    const qint64 want = std::min(ChunkBytes, m_maxBytes - m_bufStart);
    // With maxBytes 100000 and m_bufStart 65536, want is 34464; at the cap want is 0 and reading
    // stops.
    if (want <= 0) {
        m_buf.clear();
        return false;
    }
    m_buf.resize(std::size_t(want));
    const qint64 got = m_file.read(m_buf.data(), want);
    m_buf.resize(std::size_t(std::max<qint64>(got, 0)));
    return !m_buf.empty();
}

bool LineReader::Next(std::string &line)
{
    line.clear();
    m_cut = false;
    if (!m_file.isOpen())
        return false;
    line.swap(m_carry);
    // any tells an empty line from the end. For a file holding "a\n", the first call gives "a";
    // the next call finds no bytes and returns false, so a final line end opens no empty line.
    bool any = !line.empty();
    const bool limited = m_maxLine > 0;
    for (;;) {
        if (m_pos >= m_buf.size() && !Fill())
            break;
        any = true;
        const char *from = m_buf.data() + m_pos;
        const std::size_t left = m_buf.size() - m_pos;
        std::size_t run = 0;
        while (run < left && from[run] != '\n' && from[run] != '\r')
            ++run;
        std::size_t take = run;
        if (limited && line.size() + take > m_maxLine) {
            if (m_mode == LongLines::Split) {
                // Up to one byte past the limit, then break at the last blank before it.
                take = m_maxLine + 1 - line.size();
                line.append(from, take);
                m_pos += take;
                // With a limit of 10 and "hello big world", 11 bytes "hello big w" are taken, and
                // the last blank at or before index 10 is at 9; the piece is "hello big" and "w"
                // is carried.
                std::size_t cut = line.rfind(' ', m_maxLine);
                std::size_t rest = cut;
                // With no blank, or only one at the start, the break falls at the limit, moved
                // back off UTF-8 continuation bytes.
                if (cut == std::string::npos || cut == 0) {
                    cut = m_maxLine;
                    while (cut > 1 && Continuation(line[cut])) // not inside a UTF-8 letter
                        --cut;
                    rest = cut;
                } else {
                    rest = cut + 1; // the blank goes with the break
                }
                m_carry.assign(line, rest, std::string::npos);
                line.resize(cut);
                // A break just before the line's end leaves no empty piece behind.
                if (m_carry.empty() && (m_pos < m_buf.size() || Fill()) &&
                    (m_buf[m_pos] == '\n' || m_buf[m_pos] == '\r')) {
                    const char end = m_buf[m_pos++];
                    if (end == '\r' && (m_pos < m_buf.size() || Fill()) && m_buf[m_pos] == '\n')
                        ++m_pos;
                }
                ++m_lineNumber;
                return true;
            }
            // Cut mode keeps bytes only up to the limit; the rest of the run is still passed over
            // by m_pos += run below, and later chunks add nothing more.
            take = line.size() < m_maxLine ? m_maxLine - line.size() : 0;
            m_cut = m_cut || take < run;
        }
        line.append(from, take);
        m_pos += run;
        if (run < left) {
            const char end = m_buf[m_pos++];
            // A CR followed by an LF counts as one line end, even across a chunk boundary.
            if (end == '\r' && (m_pos < m_buf.size() || Fill()) && m_buf[m_pos] == '\n')
                ++m_pos;
            break;
        }
    }
    if (!any)
        return false;
    ++m_lineNumber;
    return true;
}

} // namespace kgame
