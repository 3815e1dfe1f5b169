#include "net/HttpSocket.h"

#include "com/ComServer.h"

#include <QSslSocket>
#include <QTcpSocket>

namespace net {

namespace {

// Qt's network access numbers for the socket's failures, which callers already know.
int ErrorNumber(QAbstractSocket::SocketError e)
{
    switch (e) {
    case QAbstractSocket::ConnectionRefusedError: return 1;
    case QAbstractSocket::RemoteHostClosedError: return 2;
    case QAbstractSocket::HostNotFoundError: return 3;
    case QAbstractSocket::SocketTimeoutError: return HttpTransfer::TimedOut;
    case QAbstractSocket::SslHandshakeFailedError: return 6;
    case QAbstractSocket::ProxyConnectionRefusedError: return 101;
    case QAbstractSocket::ProxyConnectionClosedError: return 102;
    case QAbstractSocket::ProxyNotFoundError: return 103;
    case QAbstractSocket::ProxyConnectionTimeoutError: return 104;
    case QAbstractSocket::ProxyAuthenticationRequiredError: return 105;
    default: return 99;   // unknown network error
    }
}

constexpr int kProtocolUnknown = 301;
// The longest chunk-size line taken in a chunked body.
constexpr qsizetype kMaxChunkLine = 1024;

} // namespace

HttpSocket::HttpSocket(QWidget *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (!m_active)
            return;
        Fail(m_failWhenTimerFires ? m_failWhenTimerFires : TimedOut);
    });
}

HttpSocket::~HttpSocket()
{
    Drop();
}

void HttpSocket::Get(const QUrl &url)
{
    Drop();
    m_url = url;
    m_error = 0;
    m_headers.clear();
    m_buffer.clear();
    m_scanned = m_lineStart = 0;
    m_headLines = 0;
    m_headDone = m_noBody = m_chunked = m_lastChunk = false;
    m_contentLength = -1;
    m_bodyBytes = m_chunkLeft = 0;
    m_failWhenTimerFires = 0;
    m_active = true;

    const QString scheme = url.scheme().toLower();
    const bool secure = scheme == QLatin1String("https");
    if (!url.isValid() || (scheme != QLatin1String("http") && !secure) || url.host().isEmpty() ||
        (secure && !QSslSocket::supportsSsl())) {
        // Raised from the event loop, as every other outcome is.
        m_failWhenTimerFires = kProtocolUnknown;
        m_timer.start(0);
        return;
    }
    QTcpSocket *socket = secure ? new QSslSocket(this) : new QTcpSocket(this);
    m_socket = socket;
    // The answer is read as it comes; the socket keeps no more than that unread.
    socket->setReadBufferSize(MaxHeaderBytes + 1);
    connect(socket, &QTcpSocket::readyRead, this, &HttpSocket::OnRead);
    connect(socket, &QTcpSocket::disconnected, this, &HttpSocket::OnClosed);
    connect(socket, &QTcpSocket::errorOccurred, this, &HttpSocket::OnSocketError);
    const quint16 port = quint16(url.port(secure ? 443 : 80));
    if (secure) {
        auto *ssl = static_cast<QSslSocket *>(socket);
        connect(ssl, &QSslSocket::encrypted, this, &HttpSocket::OnConnected);
        ssl->connectToHostEncrypted(url.host(), port);
    } else {
        connect(socket, &QTcpSocket::connected, this, &HttpSocket::OnConnected);
        socket->connectToHost(url.host(), port);
    }
    m_timer.start(m_timeoutMs);
}

void HttpSocket::Cancel()
{
    Drop();
}

void HttpSocket::Drop()
{
    m_timer.stop();
    m_active = false;
    if (QTcpSocket *socket = m_socket) {
        m_socket = nullptr;
        socket->disconnect(this);
        socket->abort();
        // It may be inside one of its own signals.
        socket->deleteLater();
    }
}

void HttpSocket::OnConnected()
{
    if (!m_socket || sender() != m_socket)
        return;
    QByteArray target = m_url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (m_url.hasQuery())
        target += '?' + m_url.query(QUrl::FullyEncoded).toLatin1();
    QByteArray host = m_url.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':'))
        host = '[' + host + ']';
    if (m_url.port() != -1)
        host += ':' + QByteArray::number(m_url.port());
    m_socket->write("GET " + target + " HTTP/1.1\r\nHost: " + host +
                    "\r\nAccept: */*\r\nConnection: close\r\nUser-Agent: Kelvara\r\n\r\n");
}

void HttpSocket::OnRead()
{
    while (m_active && m_socket && m_socket->bytesAvailable() > 0) {
        if (!m_headDone) {
            // Never more than the head may hold, plus one byte to know it is too long.
            m_buffer += m_socket->read(MaxHeaderBytes + 1 - m_buffer.size());
            if (!ReadHead())
                continue;
        } else if (m_chunked) {
            m_buffer += m_socket->read(16 * 1024);
        }
        if (m_active && m_headDone)
            ReadBody();
    }
}

bool HttpSocket::ReadHead()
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
            } else if (name == QLatin1String("transfer-encoding") && value.toLower().contains(QLatin1String("chunked"))) {
                m_chunked = true;
            }
        }
        m_headers = kept.join(QLatin1String("\r\n")) + QLatin1String("\r\n");
        m_headDone = true;
        m_noBody = status == 204 || status == 304;
        if (m_chunked)
            m_contentLength = -1;
        if (m_noBody) {
            Succeed();
            return false;
        }
        if (m_contentLength > MaxBodyBytes) {
            Fail(AnswerTooLong);
            return false;
        }
        return true;
    }
}

void HttpSocket::ReadBody()
{
    if (m_chunked) {
        ReadChunks();
        return;
    }
    m_bodyBytes += m_buffer.size();
    m_buffer.clear();
    if (m_socket)
        m_bodyBytes += m_socket->skip(m_socket->bytesAvailable());
    if (m_bodyBytes > MaxBodyBytes)
        Fail(AnswerTooLong);
    else if (m_contentLength >= 0 && m_bodyBytes >= m_contentLength)
        Succeed();
}

void HttpSocket::ReadChunks()
{
    while (m_active && !m_buffer.isEmpty()) {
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

void HttpSocket::OnClosed()
{
    if (!m_active || !m_socket || sender() != m_socket)
        return;
    OnRead();   // what came before the close
    if (!m_active)
        return;
    // Without a length the close ends the body; anything else is an answer cut short.
    if (m_headDone && !m_chunked && m_contentLength < 0)
        Succeed();
    else
        Fail(ErrorNumber(QAbstractSocket::RemoteHostClosedError));
}

void HttpSocket::OnSocketError()
{
    if (!m_active || !m_socket || sender() != m_socket)
        return;
    const QAbstractSocket::SocketError e = m_socket->error();
    if (e == QAbstractSocket::RemoteHostClosedError) {
        OnRead();
        if (!m_active)
            return;
        if (m_headDone && !m_chunked && m_contentLength < 0)
            Succeed();
        else
            Fail(ErrorNumber(e));
        return;
    }
    Fail(ErrorNumber(e));
}

void HttpSocket::Succeed()
{
    m_error = 0;
    Drop();
    emit Finished();
}

void HttpSocket::Fail(int error)
{
    m_error = error;
    m_headers.clear();
    Drop();
    emit Finished();
}

} // namespace net

// The library's one class, loaded by net::HttpTransfer at its first request.
using net::HttpSocket;
KELVARA_COM_SERVER("Kelnet", KELVARA_COM_CLASS(HttpSocket))
