#pragma once
// An HTTP service on the loopback address for the HTTP transfer and score-upload tests,
// scripted per request.
#include <QObject>
#include <QStringList>
#include <QTcpServer>

#include <deque>
#include <map>

class QTcpSocket;

class LoopbackServer : public QObject {
public:
    // A script entry that reads the request and never answers.
    static constexpr int Hang = 0;
    // Status 200, then a body that never ends (until the client goes or 1 GB was sent).
    static constexpr int Endless = -1;
    // Status 200 with a declared body of 50 MB, sent in full.
    static constexpr int Huge = -2;
    // Status 200 and the start of a declared body, then nothing more.
    static constexpr int StatusThenHang = -3;
    // Status 200 and the start of a declared body, then the connection is closed.
    static constexpr int StatusThenClose = -4;
    // Hostile heads, each sent in full unless the client goes first: status 200 with one
    // header line of 64 MB; status 200 with 100,000 short header lines; a status line of
    // 64 MB. A body "ok" follows the heads that end.
    static constexpr int LongHeaderLine = -5;
    static constexpr int ManyHeaderLines = -6;
    static constexpr int LongStatusLine = -7;

    // Each request takes the next status of the script (200 once it is empty): 200 answers
    // "OK", any other status "Internal Server Error", Hang nothing.
    std::deque<int> script;
    // The request target of each request, as received.
    QStringList requests;
    // The body of every answer.
    QByteArray body;
    // Whole answers sent as they are, one per request, before the script is used; each
    // is written in pieces of a few bytes and the connection closed after it.
    std::deque<QByteArray> raw;

    LoopbackServer();
    // "http://127.0.0.1:<port>" followed by `path`.
    QString Url(const QString &path) const;
    // A loopback port that nothing listens on, so a connection to it is refused.
    static quint16 RefusingPort();

private:
    void OnRead(QTcpSocket *socket);
    // Writes `total` bytes of `fill` repeated, then `tail`, then closes.
    void Stream(QTcpSocket *socket, qint64 total, char fill = 'x', const QByteArray &tail = QByteArray());

    QTcpServer m_server;
    std::map<QTcpSocket *, QByteArray> m_pending;
};
