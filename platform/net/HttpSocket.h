#pragma once
// The socket side of net::HttpTransfer (see HttpTransfer.h for what each member does): the
// component library Kelnet's one class, on Qt's network module.
#include "net/HttpTransfer.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

class QTcpSocket;
class QWidget;

namespace net {

class HttpSocket : public QObject, public HttpTransport {
    Q_OBJECT
    Q_INTERFACES(net::HttpTransport)
public:
    // The component factory hands a widget parent; HttpTransfer gives none.
    explicit HttpSocket(QWidget *parent = nullptr);
    ~HttpSocket() override;

    void SetTimeout(int milliseconds) override { m_timeoutMs = milliseconds; }
    void Get(const QUrl &url) override;
    void Cancel() override;
    bool StillExecuting() const override { return m_active; }

    int ErrorCode() const override { return m_error; }
    QString ResponseHeaders() const override { return m_headers; }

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
