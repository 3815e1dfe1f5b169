#include "LoopbackServer.h"

#include <QTcpSocket>

LoopbackServer::LoopbackServer()
{
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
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
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

void LoopbackServer::OnRead(QTcpSocket *s)
{
    QByteArray &buf = m_pending[s];
    buf += s->readAll();
    if (!buf.contains("\r\n\r\n"))
        return;
    requests << QString::fromLatin1(buf.split(' ').value(1));
    buf.clear();
    const int status = script.empty() ? 200 : script.front();
    if (!script.empty())
        script.pop_front();
    if (status == Hang)
        return;
    const QByteArray reason = status == 200 ? "OK" : "Internal Server Error";
    s->write("HTTP/1.1 " + QByteArray::number(status) + " " + reason +
             "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    s->disconnectFromHost();
}
