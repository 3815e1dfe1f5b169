#pragma once
// One HTTP GET at a time over a socket of its own, driven by its signals: start a request,
// learn when it has finished, then read its error code and its response headers. The whole
// answer is bounded: the status line and headers by MaxHeaderBytes and MaxHeaderLines, the
// body by MaxBodyBytes, so a service that streams or sends endless headers cannot grow the
// program's memory or time.
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

class QTcpSocket;

namespace net {

class HttpTransfer : public QObject {
    Q_OBJECT
public:
    explicit HttpTransfer(QObject *parent = nullptr);
    ~HttpTransfer() override;

    // The longest a request may take before it fails with TimedOut. Default 30 s.
    void SetTimeout(int milliseconds) { m_timeoutMs = milliseconds; }

    // Starts a GET of the address; one still running is dropped first (without Finished).
    void Get(const QUrl &url);
    // Drops the running request; Finished is not raised for it.
    void Cancel();
    bool StillExecuting() const { return m_active; }

    // Of the last finished request: 0 when the whole answer came, else a network error
    // number as Qt's network access numbers them (1 refused, 2 closed, 3 host not found,
    // TimedOut, ...), AnswerTooLong when the body passed MaxBodyBytes, HeadersTooLong when
    // the status line and headers passed their bounds. An answer cut short is an error,
    // whatever its status.
    int ErrorCode() const { return m_error; }
    // The status line and the headers as the service sent them, each line ended by "\r\n":
    // "HTTP/1.1 200 OK\r\nName: value\r\n..."; empty when no whole answer came.
    QString ResponseHeaders() const { return m_headers; }

    static constexpr int TimedOut = 4;           // QNetworkReply::TimeoutError
    static constexpr int ProtocolFailure = 399;  // QNetworkReply::ProtocolFailure
    static constexpr int AnswerTooLong = 1000;
    static constexpr int HeadersTooLong = 1001;
    // Only the status line matters: the body is read and dropped, and a longer one ends the
    // transfer.
    static constexpr qint64 MaxBodyBytes = 64 * 1024;
    // The status line and every header together, line ends included.
    static constexpr qint64 MaxHeaderBytes = 64 * 1024;
    static constexpr int MaxHeaderLines = 256;

signals:
    void Finished();

private:
    void OnConnected();
    void OnRead();
    void OnClosed();
    void OnSocketError();
    // Reads the status line and headers; false while they are not all there.
    bool ReadHead();
    void ReadBody();
    void ReadChunks();
    void Succeed();
    void Fail(int error);
    void Drop();

    QPointer<QTcpSocket> m_socket;
    QUrl m_url;
    bool m_active = false;
    int m_failWhenTimerFires = 0;   // a failure known at the start, raised from the event loop
    QTimer m_timer;
    int m_timeoutMs = 30000;
    int m_error = 0;
    QString m_headers;

    // The answer as it comes in.
    QByteArray m_buffer;
    qsizetype m_scanned = 0;   // bytes of m_buffer already searched for the end of the headers
    qsizetype m_lineStart = 0; // where the line being scanned starts
    int m_headLines = 0;
    bool m_headDone = false;
    bool m_noBody = false;
    bool m_chunked = false;
    qint64 m_contentLength = -1;   // -1: the body ends when the service closes
    qint64 m_bodyBytes = 0;
    qint64 m_chunkLeft = 0;         // bytes of the current chunk still to come (+2 for its line end)
    bool m_lastChunk = false;
};

} // namespace net
