/*
 * Serves scripted HTTP answers to tests on the loopback address. The constructor listens on a port
 * the system picks and routes every accepted socket's readyRead to OnRead. OnRead gathers bytes
 * per socket until the request head ends, records the request target, and then answers. It takes
 * the next raw answer if one is queued, and otherwise the next script status. Stream feeds the
 * very large answers in chunks driven by bytesWritten, so the write buffer stays small and a
 * client that leaves stops the flow. Tests fill script, raw and body before the client sends its
 * request.
 */
#include "LoopbackServer.h"

#include <QTcpSocket>

#include <algorithm>
#include <memory>

LoopbackServer::LoopbackServer()
{
    // No port is given, so the system picks a free one; Url and tests read it back through
    // serverPort().
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        // One newConnection signal may stand for several queued connections, so the loop takes all
        // of them.
        while (QTcpSocket *s = m_server.nextPendingConnection())
            connect(s, &QTcpSocket::readyRead, this, [this, s] { OnRead(s); });
    });
}

QString LoopbackServer::Url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()) + path;
}

quint16 LoopbackServer::RefusingPort()
{
    // The probe closes its listener when it is destroyed at return, so the port it received has no
    // listener afterwards.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

void LoopbackServer::OnRead(QTcpSocket *s)
{
    // A socket's first read creates an empty buffer for it. Bytes from several reads add up here
    // until the head is complete.
    QByteArray &buf = m_pending[s];
    buf += s->readAll();
    // Only the end of the head is awaited; a request body is neither waited for nor read.
    if (!buf.contains("\r\n\r\n"))
        return;
    // The target is the second space-separated token of the request line: "GET /a?b=1 HTTP/1.1"
    // gives "/a?b=1". A line without a space gives an empty string through value(1).
    requests << QString::fromLatin1(buf.split(' ').value(1));
    // Cleared so that a later request on the same socket starts from nothing.
    buf.clear();
    if (!raw.empty()) {
        const QByteArray answer = raw.front();
        raw.pop_front();
        // Each 7-byte piece is flushed on its own, so the client's parser meets the answer split
        // over many reads: a 20-byte answer goes out as 7, 7 and 6 bytes.
        for (qsizetype at = 0; at < answer.size(); at += 7) {
            s->write(answer.mid(at, 7));
            s->flush();
        }
        s->disconnectFromHost();
        return;
    }
    const int status = script.empty() ? 200 : script.front();
    if (!script.empty())
        script.pop_front();
    // Nothing is written and the socket stays open, so only the client's own timeout ends the
    // exchange.
    if (status == Hang)
        return;
    if (status == Endless) {
        s->write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
        // With no Content-Length and Connection: close, the body ends only at the close. Stream
        // stops after 1 GB or when the client leaves.
        Stream(s, qint64(1) << 30);
        return;
    }
    if (status == Huge) {
        const qint64 size = 50'000'000;
        s->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(size) + "\r\n\r\n");
        Stream(s, size);
        return;
    }
    if (status == LongHeaderLine || status == LongStatusLine) {
        s->write(status == LongHeaderLine ? "HTTP/1.1 200 OK\r\nX-Long: " : "HTTP/1.1 200 ");
        // Both cases share one stream of 64 MB of 'a'. It forms either the X-Long value or the
        // reason phrase, and the tail then ends the head with a 2-byte body.
        Stream(s, qint64(64) << 20, 'a', "\r\nContent-Length: 2\r\n\r\nok");
        return;
    }
    if (status == ManyHeaderLines) {
        // Made once: the client's clock runs while this thread makes it.
        static const QByteArray answer = [] {
            QByteArray head = "HTTP/1.1 200 OK\r\n";
            for (int i = 0; i < 100'000; ++i)
                head += "X-" + QByteArray::number(i) + ": v\r\n";
            return head + "Content-Length: 2\r\nConnection: close\r\n\r\nok";
        }();
        s->write(answer);
        s->disconnectFromHost();
        return;
    }
    if (status == StatusThenHang || status == StatusThenClose) {
        // "the start" is 9 of the 1000 declared bytes, so the body stays short whether the socket
        // is left open or closed.
        s->write("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\nthe start");
        if (status == StatusThenClose)
            s->disconnectFromHost();
        return;
    }
    // Every status other than 200, 404 for example, gets this reason phrase.
    const QByteArray reason = status == 200 ? "OK" : "Internal Server Error";
    s->write("HTTP/1.1 " + QByteArray::number(status) + " " + reason +
             "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    s->disconnectFromHost();
}

// Writes `total` bytes, a chunk whenever the socket has room, while the client stays; then
// the tail, and closes.
void LoopbackServer::Stream(QTcpSocket *s, qint64 total, char fill, const QByteArray &tail)
{
    // The chunk is copied into the lambda. left is shared, so every run of more counts down the
    // same total.
    const QByteArray chunk(64 * 1024, fill);
    auto left = std::make_shared<qint64>(total);
    auto more = [s, chunk, left, tail] {
        // Writing pauses once four chunks (256 KB) are waiting, which bounds memory. It stops for
        // good when the client disconnects.
        while (*left > 0 && s->state() == QAbstractSocket::ConnectedState && s->bytesToWrite() < 4 * chunk.size()) {
            const qint64 n = std::min<qint64>(*left, chunk.size());
            s->write(chunk.constData(), n);
            *left -= n;
            // The tail goes out once, directly after the last fill bytes.
            if (*left == 0)
                s->write(tail);
        }
        if (*left == 0 && s->bytesToWrite() == 0)
            s->disconnectFromHost();
    };
    // The socket is the context object, so the connection ends with it. Each drained write runs
    // more again.
    connect(s, &QTcpSocket::bytesWritten, s, more);
    // The first call fills the buffer without waiting for a signal.
    more();
}
