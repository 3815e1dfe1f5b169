#include "net/HttpTransfer.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace net {

HttpTransfer::HttpTransfer(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (m_reply) {
            m_timedOut = true;
            m_reply->abort();
        }
    });
}

HttpTransfer::~HttpTransfer()
{
    Drop();
}

void HttpTransfer::Get(const QUrl &url)
{
    Drop();
    m_error = 0;
    m_headers.clear();
    m_timedOut = false;
    m_tooLong = false;
    m_bodyBytes = 0;
    QNetworkRequest request(url);
    // The answer of this very request counts: a redirect is an answer, not a detour.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    m_reply = m_manager.get(request);
    m_reply->setReadBufferSize(MaxBodyBytes);
    connect(m_reply, &QNetworkReply::readyRead, this, &HttpTransfer::OnBody);
    connect(m_reply, &QNetworkReply::finished, this, &HttpTransfer::OnFinished);
    m_timer.start(m_timeoutMs);
}

void HttpTransfer::Cancel()
{
    Drop();
}

void HttpTransfer::Drop()
{
    m_timer.stop();
    if (QNetworkReply *reply = m_reply) {
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void HttpTransfer::OnBody()
{
    QNetworkReply *reply = m_reply;
    if (!reply || sender() != reply)
        return;
    m_bodyBytes += reply->skip(reply->bytesAvailable());
    if (m_bodyBytes > MaxBodyBytes && !m_tooLong) {
        m_tooLong = true;
        reply->abort();
    }
}

void HttpTransfer::OnFinished()
{
    QNetworkReply *reply = m_reply;
    if (!reply || sender() != reply)
        return;
    m_timer.stop();
    m_reply = nullptr;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int error = int(reply->error());
    // Errors Qt raises for an answer that came whole but whose status is not a success
    // (404, 500, ...): the transfer itself completed.
    const bool statusError = (error >= 201 && error <= 299) || (error >= 401 && error <= 499);
    if (m_tooLong) {
        m_error = AnswerTooLong;
    } else if (m_timedOut) {
        m_error = TimedOut;
    } else if (status.isValid() && (error == QNetworkReply::NoError || statusError)) {
        m_headers = QStringLiteral("HTTP/1.1 %1 %2\r\n")
                        .arg(status.toInt())
                        .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
        for (const auto &pair : reply->rawHeaderPairs())
            m_headers += QString::fromLatin1(pair.first + ": " + pair.second + "\r\n");
    } else {
        m_error = error == QNetworkReply::NoError ? int(QNetworkReply::UnknownNetworkError) : error;
    }
    reply->deleteLater();
    emit Finished();
}

} // namespace net
