#include "net/HttpAnswer.h"

#include <QList>
#include <QStringList>
#include <algorithm>

namespace net {

namespace {
// The longest chunk-size line taken in a chunked body.
constexpr qsizetype kMaxChunkLine = 1024;
// A chunked body is taken this much at a time, so the buffer never holds more.
constexpr qsizetype kChunkStep = 16 * 1024;
} // namespace

void HttpAnswer::Feed(QByteArrayView bytes)
{
    while (m_state == State::Reading && !bytes.isEmpty()) {
        if (!m_headDone) {
            // Never more than the head may hold, plus one byte to know it is too long.
            const qsizetype take = std::min<qsizetype>(bytes.size(), MaxHeaderBytes + 1 - m_buffer.size());
            m_buffer.append(bytes.first(take));
            bytes = bytes.sliced(take);
            if (!ReadHead())
                continue;
        } else if (m_chunked) {
            const qsizetype take = std::min(bytes.size(), kChunkStep);
            m_buffer.append(bytes.first(take));
            bytes = bytes.sliced(take);
        } else {
            m_bodyBytes += bytes.size();
            bytes = {};
        }
        if (m_chunked) {
            ReadChunks();
            continue;
        }
        m_bodyBytes += m_buffer.size();
        m_buffer.clear();
        if (m_bodyBytes > MaxBodyBytes)
            Fail(AnswerTooLong);
        else if (m_contentLength >= 0 && m_bodyBytes >= m_contentLength)
            Succeed();
    }
}

bool HttpAnswer::ReadHead()
{
    for (;;) {
        // The head ends at the first empty line. Each byte is looked at once, however the
        // answer is cut into pieces.
        qsizetype end = -1;
        for (qsizetype i = m_scanned; i < m_buffer.size() && end < 0; ++i) {
            if (m_buffer[i] != '\n')
                continue;
            ++m_headLines;
            const qsizetype lineStart = m_lineStart;
            m_lineStart = i + 1;
            const qsizetype length = i - lineStart;
            if (length == 0 || (length == 1 && m_buffer[lineStart] == '\r'))
                end = i + 1;
        }
        const qsizetype headBytes = end < 0 ? m_buffer.size() : end;
        // The status line, the headers and the empty line that ends them.
        if (m_headLines > MaxHeaderLines + 2 || headBytes > MaxHeaderBytes) {
            Fail(HeadersTooLong);
            return false;
        }
        if (end < 0) {
            m_scanned = m_buffer.size();
            return false;
        }
        QList<QByteArray> lines = m_buffer.left(end).split('\n');
        m_buffer.remove(0, end);
        m_scanned = m_lineStart = 0;
        m_headLines = 0;
        QStringList kept;
        for (QByteArray &line : lines) {
            if (line.endsWith('\r'))
                line.chop(1);
            if (!line.isEmpty())
                kept << QString::fromLatin1(line);
        }
        if (kept.isEmpty() || !kept.first().startsWith(QLatin1String("HTTP/"))) {
            Fail(ProtocolFailure);
            return false;
        }
        const int status = kept.first().mid(9, 3).toInt();
        if (status >= 100 && status < 200)
            continue;   // an interim answer: the real one follows
        for (int i = 1; i < kept.size(); ++i) {
            const QString &line = kept[i];
            const qsizetype colon = line.indexOf(QLatin1Char(':'));
            if (colon < 0)
                continue;
            const QString name = line.left(colon).trimmed().toLower();
            const QString value = line.mid(colon + 1).trimmed();
            if (name == QLatin1String("content-length")) {
                bool ok = false;
                const qint64 length = value.toLongLong(&ok);
                if (!ok || length < 0 || (m_contentLength >= 0 && length != m_contentLength)) {
                    Fail(ProtocolFailure);
                    return false;
                }
                m_contentLength = length;
            } else if (name == QLatin1String("transfer-encoding") &&
                       value.toLower().contains(QLatin1String("chunked"))) {
                m_chunked = true;
            }
        }
        m_headers = kept.join(QLatin1String("\r\n")) + QLatin1String("\r\n");
        m_headDone = true;
        if (status == 204 || status == 304) {
            Succeed();   // no body
            return false;
        }
        if (m_chunked)
            m_contentLength = -1;
        if (m_contentLength > MaxBodyBytes) {
            Fail(AnswerTooLong);
            return false;
        }
        return true;
    }
}

void HttpAnswer::ReadChunks()
{
    while (m_state == State::Reading && !m_buffer.isEmpty()) {
        if (m_chunkLeft > 0) {
            const qsizetype n = qsizetype(std::min<qint64>(m_chunkLeft, m_buffer.size()));
            m_buffer.remove(0, n);
            m_chunkLeft -= n;
            continue;
        }
        const qsizetype eol = m_buffer.indexOf('\n');
        if (eol < 0) {
            if (m_buffer.size() > kMaxChunkLine)
                Fail(ProtocolFailure);
            return;
        }
        QByteArray line = m_buffer.left(eol).trimmed();
        m_buffer.remove(0, eol + 1);
        if (const qsizetype semicolon = line.indexOf(';'); semicolon >= 0)
            line.truncate(semicolon);
        bool ok = false;
        const qint64 size = line.trimmed().toLongLong(&ok, 16);
        if (!ok || size < 0) {
            Fail(ProtocolFailure);
            return;
        }
        if (size == 0) {
            Succeed();   // trailers, if any, are not needed
            return;
        }
        m_bodyBytes += size;
        if (m_bodyBytes > MaxBodyBytes) {
            Fail(AnswerTooLong);
            return;
        }
        m_chunkLeft = size + 2;   // the data and its line end
    }
}

void HttpAnswer::Close()
{
    if (m_state != State::Reading)
        return;
    // Without a length the close ends the body; anything else is an answer cut short.
    if (m_headDone && !m_chunked && m_contentLength < 0)
        Succeed();
    else
        Fail(ClosedEarly);
}

void HttpAnswer::Succeed()
{
    m_state = State::Done;
    m_error = 0;
    m_buffer.clear();
}

void HttpAnswer::Fail(int error)
{
    m_state = State::Failed;
    m_error = error;
    m_headers.clear();
    m_buffer.clear();
}

} // namespace net
