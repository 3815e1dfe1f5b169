/*
 * Fetches one URL with an HTTP/1.1 GET over TCP or TLS and raises Finished when the transfer ends.
 * Get resets the state and opens the socket; OnConnected writes the request; OnRead passes the
 * bytes to an HttpAnswer, and Settle turns its outcome into Succeed or Fail. OnClosed and
 * OnSocketError end the transfer on a close or a socket failure. A single-shot timer bounds the
 * transfer and also carries a rejected URL's failure to the event loop. Every end goes through
 * Drop, which clears m_active so that later signals are ignored.
 */
#include "net/HttpSocket.h"

#include "com/ComServer.h"

#include <QSslSocket>
#include <QTcpSocket>

namespace net {

namespace {

// Qt's network access numbers for the socket's failures, which callers already know.
int ErrorNumber(QAbstractSocket::SocketError e)
{
    // Any failure not listed here becomes 99.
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

// The failure raised for a URL this class will not fetch.
constexpr int kProtocolUnknown = 301;
// The most read from the socket at a time.
constexpr qint64 kReadStep = 16 * 1024;

} // namespace

HttpSocket::HttpSocket(QWidget *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (!m_active)
            return;
        // A nonzero m_failWhenTimerFires marks a failure held over from Get; otherwise the timer
        // firing is a timeout.
        Fail(m_failWhenTimerFires ? m_failWhenTimerFires : TimedOut);
    });
}

HttpSocket::~HttpSocket()
{
    Drop();
}

void HttpSocket::Get(const QUrl &url)
{
    // A new Get abandons any transfer in progress without raising Finished for it.
    Drop();
    m_url = url;
    m_error = 0;
    m_headers.clear();
    m_answer = HttpAnswer();
    m_failWhenTimerFires = 0;
    m_active = true;

    const QString scheme = url.scheme().toLower();
    const bool secure = scheme == QLatin1String("https");
    // Rejected: an invalid URL, a scheme other than http or https, no host, or https without TLS
    // support.
    if (!url.isValid() || (scheme != QLatin1String("http") && !secure) || url.host().isEmpty() ||
        (secure && !QSslSocket::supportsSsl())) {
        // Raised from the event loop, as every other outcome is.
        m_failWhenTimerFires = kProtocolUnknown;
        m_timer.start(0);
        return;
    }
    // Parented to this object, so the socket goes with it.
    QTcpSocket *socket = secure ? new QSslSocket(this) : new QTcpSocket(this);
    m_socket = socket;
    // The answer is read as it comes; the socket keeps no more than that unread.
    socket->setReadBufferSize(kReadStep);
    connect(socket, &QTcpSocket::readyRead, this, &HttpSocket::OnRead);
    connect(socket, &QTcpSocket::disconnected, this, &HttpSocket::OnClosed);
    connect(socket, &QTcpSocket::errorOccurred, this, &HttpSocket::OnSocketError);
    // 443 or 80 when the URL names no port.
    const quint16 port = quint16(url.port(secure ? 443 : 80));
    if (secure) {
        auto *ssl = static_cast<QSslSocket *>(socket);
        // Over TLS the request waits until the connection is encrypted, not just connected.
        connect(ssl, &QSslSocket::encrypted, this, &HttpSocket::OnConnected);
        ssl->connectToHostEncrypted(url.host(), port);
    } else {
        connect(socket, &QTcpSocket::connected, this, &HttpSocket::OnConnected);
        socket->connectToHost(url.host(), port);
    }
    // The one timer covers the connection and the whole answer.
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
        // Disconnected first so that abort's own signals do not reach this object.
        socket->disconnect(this);
        socket->abort();
        // It may be inside one of its own signals.
        socket->deleteLater();
    }
}

void HttpSocket::OnConnected()
{
    // The sender check drops signals from a socket that has already been dropped.
    if (!m_socket || sender() != m_socket)
        return;
    QByteArray target = m_url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (m_url.hasQuery())
        target += '?' + m_url.query(QUrl::FullyEncoded).toLatin1();
    QByteArray host = m_url.host(QUrl::FullyEncoded).toLatin1();
    // An IPv6 literal goes in brackets so its colons are not read as a port.
    if (host.contains(':'))
        host = '[' + host + ']';
    if (m_url.port() != -1)
        host += ':' + QByteArray::number(m_url.port());
    // With Connection: close, the service ends the connection after the answer, and HttpAnswer
    // takes that close as the end of a body without a length.
    m_socket->write("GET " + target + " HTTP/1.1\r\nHost: " + host +
                    "\r\nAccept: */*\r\nConnection: close\r\nUser-Agent: Kelvara\r\n\r\n");
}

void HttpSocket::OnRead()
{
    // Reads in steps of at most kReadStep and stops as soon as Settle ends the transfer.
    while (m_active && m_socket && m_socket->bytesAvailable() > 0) {
        m_answer.Feed(m_socket->read(kReadStep));
        Settle();
    }
}

void HttpSocket::Settle()
{
    if (!m_active)
        return;
    if (m_answer.Outcome() == HttpAnswer::State::Done) {
        m_headers = m_answer.Headers();
        Succeed();
    } else if (m_answer.Outcome() == HttpAnswer::State::Failed) {
        Fail(m_answer.Error());
    }
}

void HttpSocket::OnClosed()
{
    if (!m_active || !m_socket || sender() != m_socket)
        return;
    OnRead();   // what came before the close
    if (!m_active)
        return;
    // HttpAnswer decides whether the close completes the answer or cuts it short.
    m_answer.Close();
    Settle();
}

void HttpSocket::OnSocketError()
{
    if (!m_active || !m_socket || sender() != m_socket)
        return;
    const QAbstractSocket::SocketError e = m_socket->error();
    // A close by the service goes the normal close path, so a body without a length can still
    // succeed.
    if (e == QAbstractSocket::RemoteHostClosedError) {
        OnClosed();
        return;
    }
    Fail(ErrorNumber(e));
}

void HttpSocket::Succeed()
{
    m_error = 0;
    // Dropped before the signal, so a slot sees the transfer ended and may start another Get.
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
// Registers HttpSocket as the one class the library serves.
KELVARA_COM_SERVER("Kelnet", KELVARA_COM_CLASS(HttpSocket))
