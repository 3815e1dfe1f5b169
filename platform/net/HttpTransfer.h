#pragma once
// One HTTP GET at a time, on Qt's network access, driven by its signals: start a request,
// learn when it has finished, then read its error code and its response headers.
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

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
    bool StillExecuting() const { return m_reply != nullptr; }

    // Of the last finished request: 0 when the whole answer came, else a
    // QNetworkReply::NetworkError number (TimedOut after the transfer timeout, AnswerTooLong
    // when the body passed MaxBodyBytes). An answer cut short is an error, whatever its status.
    int ErrorCode() const { return m_error; }
    // The status line and the headers: "HTTP/1.1 200 OK\r\nName: value\r\n..."; empty when
    // no answer came.
    QString ResponseHeaders() const { return m_headers; }

    static constexpr int TimedOut = 4; // QNetworkReply::TimeoutError
    static constexpr int AnswerTooLong = 1000;
    // Only the status line matters: the body is read and dropped, and a longer one ends the
    // transfer, so a service that streams cannot grow the program's memory.
    static constexpr qint64 MaxBodyBytes = 64 * 1024;

signals:
    void Finished();

private:
    void OnFinished();
    void OnBody();
    void Drop();

    QNetworkAccessManager m_manager;
    QPointer<QNetworkReply> m_reply;
    QTimer m_timer;
    int m_timeoutMs = 30000;
    bool m_timedOut = false;
    bool m_tooLong = false;
    qint64 m_bodyBytes = 0;
    int m_error = 0;
    QString m_headers;
};

} // namespace net
