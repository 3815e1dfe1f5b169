#pragma once
// The socket side of net::HttpTransfer (see HttpTransfer.h for what each member does): the
// component library Kelnet's one class, on Qt's network module.
#include "net/HttpAnswer.h"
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
    // Ends the request when the answer is whole or has failed.
    void Settle();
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
    HttpAnswer m_answer;
};

} // namespace net
