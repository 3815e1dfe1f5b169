#include "net/HttpTransfer.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace net {

HttpTransfer::HttpTransfer(QObject *parent) : QObject(parent)
{
    m_Timer.setSingleShot(true);
    connect(&m_Timer, &QTimer::timeout, this, [this] {
        if (m_Reply) {
            m_TimedOut = true;
            m_Reply->abort();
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
    m_Error = 0;
    m_ErrorText.clear();
    m_Headers.clear();
    m_TimedOut = false;
    m_TooLong = false;
    m_BodyBytes = 0;
    QNetworkRequest request(url);
    // The answer of this very request counts: a redirect is an answer, not a detour.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    m_Reply = m_Manager.get(request);
    m_Reply->setReadBufferSize(MaxBodyBytes);
    connect(m_Reply, &QNetworkReply::readyRead, this, &HttpTransfer::OnBody);
    connect(m_Reply, &QNetworkReply::finished, this, &HttpTransfer::OnFinished);
    m_Timer.start(m_TimeoutMs);
}

void HttpTransfer::Cancel()
{
    Drop();
}

void HttpTransfer::Drop()
{
    m_Timer.stop();
    if (QNetworkReply *reply = m_Reply) {
        m_Reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void HttpTransfer::OnBody()
{
    QNetworkReply *reply = m_Reply;
    if (!reply || sender() != reply)
        return;
    m_BodyBytes += reply->skip(reply->bytesAvailable());
    if (m_BodyBytes > MaxBodyBytes && !m_TooLong) {
        m_TooLong = true;
        reply->abort();
    }
}

void HttpTransfer::OnFinished()
{
    QNetworkReply *reply = m_Reply;
    if (!reply || sender() != reply)
        return;
    m_Timer.stop();
    m_Reply = nullptr;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int error = int(reply->error());
    // Errors Qt raises for an answer that came whole but whose status is not a success
    // (404, 500, ...): the transfer itself completed.
    const bool statusError = (error >= 201 && error <= 299) || (error >= 401 && error <= 499);
    if (m_TooLong) {
        m_Error = AnswerTooLong;
        m_ErrorText = tr("The answer was too long.");
    } else if (m_TimedOut) {
        m_Error = TimedOut;
        m_ErrorText = tr("The request timed out.");
    } else if (status.isValid() && (error == QNetworkReply::NoError || statusError)) {
        m_Headers = QStringLiteral("HTTP/1.1 %1 %2\r\n")
                        .arg(status.toInt())
                        .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
        for (const auto &pair : reply->rawHeaderPairs())
            m_Headers += QString::fromLatin1(pair.first + ": " + pair.second + "\r\n");
    } else {
        m_Error = error == QNetworkReply::NoError ? int(QNetworkReply::UnknownNetworkError) : error;
        m_ErrorText = reply->errorString();
    }
    reply->deleteLater();
    emit Finished();
}

} // namespace net
